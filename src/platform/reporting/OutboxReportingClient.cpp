#include "platform/reporting/OutboxReportingClient.h"

#include "platform/paths/AppPaths.h"

#include <QDir>
#include <QJsonDocument>
#include <QSaveFile>
#include <QUuid>

namespace {

QString newHexID()
{
    return QUuid::createUuid().toString(QUuid::Id128);
}

QString defaultOutbox()
{
    const QString base = AppPaths::vantrelDirectory().value_or(QDir::tempPath() + QStringLiteral("/Vantrel"));
    return QDir(base).filePath(QStringLiteral("ErrorReports"));
}

} // namespace

OutboxReportingClient::OutboxReportingClient(QString outboxDirectory) : m_outboxDirectory(std::move(outboxDirectory))
{
}

OutboxReportingClient& OutboxReportingClient::shared()
{
    static OutboxReportingClient client(defaultOutbox());
    return client;
}

void OutboxReportingClient::start(const ReportingOptions& options)
{
    QMutexLocker lock(&m_mutex);
    m_options = options;
    m_started = true;
    m_running = true;
    if (options.automaticSessionTracking)
        m_sessionID = newHexID();
}

void OutboxReportingClient::configureScope(const std::function<void(ReportingScope&)>& configure)
{
    QMutexLocker lock(&m_mutex);
    if (m_running)
        configure(m_scope);
}

void OutboxReportingClient::captureError(const ReportedError& error)
{
    QMutexLocker lock(&m_mutex);
    if (!m_running)
        return;
    ReportDocument document = newDocument(ReportLevel::error);
    document.error = error;
    write(document);
}

void OutboxReportingClient::captureMessage(ReportLevel level, const QString& message)
{
    QMutexLocker lock(&m_mutex);
    if (!m_running)
        return;
    ReportDocument document = newDocument(level);
    document.message = message;
    write(document);
}

void OutboxReportingClient::addBreadcrumb(const Breadcrumb& breadcrumb)
{
    QMutexLocker lock(&m_mutex);
    if (!m_running || m_options.maximumBreadcrumbs <= 0)
        return;
    Breadcrumb stamped = breadcrumb;
    if (!stamped.timestamp.isValid())
        stamped.timestamp = QDateTime::currentDateTimeUtc();
    m_breadcrumbs.push_back(stamped);
    while (m_breadcrumbs.size() > size_t(m_options.maximumBreadcrumbs))
        m_breadcrumbs.pop_front();
}

// A client closed by the user's switch resumes with a new session when switched back on;
// one that was never started stays off for the whole run.
void OutboxReportingClient::startSession()
{
    QMutexLocker lock(&m_mutex);
    if (!m_started)
        return;
    m_running = true;
    m_sessionID = newHexID();
}

void OutboxReportingClient::close()
{
    QMutexLocker lock(&m_mutex);
    m_running = false;
    m_sessionID.clear();
}

QString OutboxReportingClient::outboxDirectory() const
{
    return m_outboxDirectory;
}

bool OutboxReportingClient::isRunning() const
{
    QMutexLocker lock(&m_mutex);
    return m_running;
}

ReportingOptions OutboxReportingClient::options() const
{
    QMutexLocker lock(&m_mutex);
    return m_options;
}

ReportDocument OutboxReportingClient::newDocument(ReportLevel level) const
{
    ReportDocument document;
    document.eventID = newHexID();
    document.timestamp = QDateTime::currentDateTimeUtc();
    document.level = level;
    document.releaseName = m_options.releaseName;
    document.environment = m_options.environment;
    document.scope = m_scope;
    document.breadcrumbs.assign(m_breadcrumbs.begin(), m_breadcrumbs.end());
    document.sessionID = m_sessionID;
    return document;
}

void OutboxReportingClient::write(const ReportDocument& document) const
{
    if (!QDir().mkpath(m_outboxDirectory))
        return;
    QSaveFile file(QDir(m_outboxDirectory).filePath(document.eventID + QStringLiteral(".json")));
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(QJsonDocument(document.toJson()).toJson(QJsonDocument::Compact));
    file.commit();
}
