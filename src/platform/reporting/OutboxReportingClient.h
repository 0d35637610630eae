#pragma once

#include "platform/reporting/ReportDocument.h"
#include "platform/reporting/ReportingClient.h"

#include <QMutex>

#include <deque>

// The reporting client of the program: keeps the scope and the newest breadcrumbs in memory and
// writes every captured error or message, with the scope and breadcrumbs of that moment, as one
// JSON file into an outbox folder. Its own failures are swallowed.
class OutboxReportingClient final : public ReportingClient {
public:
    explicit OutboxReportingClient(QString outboxDirectory);

    // The program's client, with its outbox in the Vantrel data folder.
    static OutboxReportingClient& shared();

    void start(const ReportingOptions& options) override;
    void configureScope(const std::function<void(ReportingScope&)>& configure) override;
    void captureError(const ReportedError& error) override;
    void captureMessage(ReportLevel level, const QString& message) override;
    void addBreadcrumb(const Breadcrumb& breadcrumb) override;
    void startSession() override;
    void close() override;

    QString outboxDirectory() const;
    bool isRunning() const;
    ReportingOptions options() const;

private:
    ReportDocument newDocument(ReportLevel level) const;
    void write(const ReportDocument& document) const;

    const QString m_outboxDirectory;
    mutable QMutex m_mutex;
    bool m_started = false;
    bool m_running = false;
    ReportingOptions m_options;
    ReportingScope m_scope;
    std::deque<Breadcrumb> m_breadcrumbs;
    QString m_sessionID;
};
