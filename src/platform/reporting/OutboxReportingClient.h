#pragma once

#include "platform/clock/Clock.h"
#include "platform/reporting/CrashHandler.h"
#include "platform/reporting/ReportDocument.h"
#include "platform/reporting/ReportOutbox.h"
#include "platform/reporting/ReportingClient.h"
#include "platform/reporting/SessionTracker.h"

#include <QMetaObject>
#include <QMutex>

#include <deque>
#include <memory>

class ReportSender;
struct CrashRecord;

// The reporting client of the program. It keeps the scope and the newest breadcrumbs in memory,
// writes every captured error or message, with the scope and breadcrumbs of that moment, as one
// JSON file into its folder's outbox, and sends the outbox to the endpoint when one is set.
// Started, it also tracks sessions and catches crashes; the next start turns a crash and the
// session it ended into reports. Its own failures are swallowed.
//
// start(), startSession() and close() belong on the main thread; the rest may come from any thread.
class OutboxReportingClient final : public ReportingClient {
public:
    explicit OutboxReportingClient(QString directory, Clock& clock = Clock::system());
    ~OutboxReportingClient() override;

    // The program's client, with its folder "ErrorReports" in the Vantrel data folder.
    static OutboxReportingClient& shared();

    // Sends what a previous run left, catches crashes from now on, begins a session and sends
    // reports when the endpoint is usable. Only the first call counts.
    void start(const ReportingOptions& options) override;
    void configureScope(const std::function<void(ReportingScope&)>& configure) override;
    void captureError(const ReportedError& error) override;
    void captureMessage(ReportLevel level, const QString& message) override;
    void addBreadcrumb(const Breadcrumb& breadcrumb) override;
    // A client closed by the user's switch resumes with a new session when switched back on;
    // one that was never started stays off for the whole run.
    void startSession() override;
    // Ends the session, stops sending and recording; crashes go unrecorded until a new session.
    void close() override;

    QString outboxDirectory() const;
    bool isRunning() const;
    ReportingOptions options() const;
    // The sender, when the endpoint is usable and the client started; for tests.
    const ReportSender* sender() const;

private:
    ReportDocument newDocument(ReportLevel level) const;
    ReportDocument crashReport(const CrashRecord& record) const;
    ReportDocument sessionBase() const;
    void store(const ReportDocument& document);
    void recoverPreviousRun();
    void beginSession();
    void endSession();
    void heartbeat();
    void scheduleHeartbeat();
    void publishCrashContext();
    void shutDown();

    const QString m_directory;
    Clock& m_clock;
    ReportOutbox m_outbox;
    CrashHandler m_crashHandler;
    mutable QMutex m_mutex;
    bool m_started = false;
    bool m_running = false;
    ReportingOptions m_options;
    ReportingScope m_scope;
    std::deque<Breadcrumb> m_breadcrumbs;
    SessionTracker m_session;
    ScheduledTask m_heartbeat;
    std::unique_ptr<ReportSender> m_sender;
    QMetaObject::Connection m_quitConnection;
};
