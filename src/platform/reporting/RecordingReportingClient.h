/*
 * Lets a test hand over a reporting client and afterwards ask what the code under test did with
 * it. The calls of the interface fill the fields, the getters read them, and clear() starts
 * afresh.
 */
#pragma once

#include "platform/reporting/ReportingClient.h"

#include <QMutex>

#include <vector>

// A reporting client for tests: remembers every call and the captures with their scope.
class RecordingReportingClient final : public ReportingClient {
public:
    // Either error or message is set, depending on the call that made the capture; an error has
    // the level error.
    struct Capture {
        std::optional<ReportedError> error;
        std::optional<QString> message;
        ReportLevel level = ReportLevel::error;
        ReportingScope scope;
    };

    void start(const ReportingOptions& options) override;
    void configureScope(const std::function<void(ReportingScope&)>& configure) override;
    void captureError(const ReportedError& error) override;
    void captureMessage(ReportLevel level, const QString& message) override;
    void addBreadcrumb(const Breadcrumb& breadcrumb) override;
    void startSession() override;
    void close() override;

    int startCount() const;
    int sessionStarts() const;
    int closeCount() const;
    std::optional<ReportingOptions> startedWith() const;
    ReportingScope scope() const;
    std::vector<Capture> captures() const;
    std::vector<Breadcrumb> breadcrumbs() const;
    void clear();

private:
    // Mutable because the const getters lock it too.
    mutable QMutex m_mutex;
    int m_startCount = 0;
    int m_sessionStarts = 0;
    int m_closeCount = 0;
    // Empty until start() and again after clear(); a repeated start() replaces the options.
    std::optional<ReportingOptions> m_options;
    ReportingScope m_scope;
    std::vector<Capture> m_captures;
    std::vector<Breadcrumb> m_breadcrumbs;
};
