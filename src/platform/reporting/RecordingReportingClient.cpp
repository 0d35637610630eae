/*
 * Stores what it is given and counts calls, sending nothing and writing no files. One mutex guards
 * all the fields, so calls may come from several threads, and the getters return copies that later
 * calls do not change. Unlike OutboxReportingClient it keeps recording before start() and after
 * close().
 */
#include "platform/reporting/RecordingReportingClient.h"

void RecordingReportingClient::start(const ReportingOptions& options)
{
    QMutexLocker lock(&m_mutex);
    ++m_startCount;
    m_options = options;
}

void RecordingReportingClient::configureScope(const std::function<void(ReportingScope&)>& configure)
{
    QMutexLocker lock(&m_mutex);
    // The callback runs under the mutex and must not call this client, not even a getter.
    configure(m_scope);
}

void RecordingReportingClient::captureError(const ReportedError& error)
{
    QMutexLocker lock(&m_mutex);
    // The scope is copied here, so later changes to it do not reach captures already made.
    m_captures.push_back({error, std::nullopt, ReportLevel::error, m_scope});
}

void RecordingReportingClient::captureMessage(ReportLevel level, const QString& message)
{
    QMutexLocker lock(&m_mutex);
    m_captures.push_back({std::nullopt, message, level, m_scope});
}

void RecordingReportingClient::addBreadcrumb(const Breadcrumb& breadcrumb)
{
    QMutexLocker lock(&m_mutex);
    // Kept exactly as given: no cleaning, no time filled in, no limit on the number.
    m_breadcrumbs.push_back(breadcrumb);
}

void RecordingReportingClient::startSession()
{
    QMutexLocker lock(&m_mutex);
    ++m_sessionStarts;
}

void RecordingReportingClient::close()
{
    QMutexLocker lock(&m_mutex);
    ++m_closeCount;
}

int RecordingReportingClient::startCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_startCount;
}

int RecordingReportingClient::sessionStarts() const
{
    QMutexLocker lock(&m_mutex);
    return m_sessionStarts;
}

int RecordingReportingClient::closeCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_closeCount;
}

std::optional<ReportingOptions> RecordingReportingClient::startedWith() const
{
    QMutexLocker lock(&m_mutex);
    return m_options;
}

ReportingScope RecordingReportingClient::scope() const
{
    QMutexLocker lock(&m_mutex);
    return m_scope;
}

std::vector<RecordingReportingClient::Capture> RecordingReportingClient::captures() const
{
    QMutexLocker lock(&m_mutex);
    return m_captures;
}

std::vector<Breadcrumb> RecordingReportingClient::breadcrumbs() const
{
    QMutexLocker lock(&m_mutex);
    return m_breadcrumbs;
}

void RecordingReportingClient::clear()
{
    QMutexLocker lock(&m_mutex);
    // Puts back the state of a new client, so one object can serve several test steps.
    m_startCount = m_sessionStarts = m_closeCount = 0;
    m_options.reset();
    m_scope = ReportingScope();
    m_captures.clear();
    m_breadcrumbs.clear();
}
