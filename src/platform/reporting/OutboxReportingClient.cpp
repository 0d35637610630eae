/*
 * Turns captures into report files in the outbox and tells the sender, if there is one, about each
 * file added. Text is cleaned on its way in, so newDocument() can copy the scope and breadcrumbs
 * as they are. Changes to these also republish the context that a crash would record. m_mutex
 * guards the shared state and is not recursive: the private helpers expect it to be held, except
 * heartbeat() and shutDown(), which lock it themselves. Captures, breadcrumbs and scope changes
 * are ignored unless m_running is set.
 */
#include "platform/reporting/OutboxReportingClient.h"

#include "platform/network/NetworkModule.h"
#include "platform/paths/AppPaths.h"
#include "platform/reporting/CrashRecord.h"
#include "platform/reporting/ReportLimits.h"
#include "platform/reporting/ReportSender.h"
#include "platform/reporting/ReportText.h"

#include <QCoreApplication>
#include <QDir>

namespace {

QString defaultDirectory()
{
    // The temporary folder serves only when the platform reports neither a data folder nor
    // Documents.
    const QString base = AppPaths::vantrelDirectory().value_or(QDir::tempPath() + QStringLiteral("/Vantrel"));
    return QDir(base).filePath(QStringLiteral("ErrorReports"));
}

QString crashFile(const QString& directory)
{
    return QDir(directory).filePath(QStringLiteral("crash.pending"));
}

QString sessionFile(const QString& directory)
{
    return QDir(directory).filePath(QStringLiteral("session.state"));
}

} // namespace

// The outbox, crash handler and session tracker take their paths from m_directory, so it must stay
// declared before them.
OutboxReportingClient::OutboxReportingClient(QString directory, Clock& clock)
    : m_directory(std::move(directory)),
      m_clock(clock),
      m_outbox(m_directory),
      m_crashHandler(crashFile(m_directory)),
      m_session(sessionFile(m_directory), clock)
{
}

OutboxReportingClient::~OutboxReportingClient()
{
    // The connected lambda holds this object's address and must not run after its end. After a
    // normal quit shutDown() has already run; the second call finds no session to end.
    QObject::disconnect(m_quitConnection);
    shutDown();
}

OutboxReportingClient& OutboxReportingClient::shared()
{
    static OutboxReportingClient client(defaultDirectory());
    return client;
}

void OutboxReportingClient::start(const ReportingOptions& options)
{
    QMutexLocker lock(&m_mutex);
    if (m_started)
        return;
    m_options = options;
    m_started = true;
    m_running = true;
    QDir().mkpath(m_directory);
    // Must come before install(), which empties the crash file and with it the record of the
    // previous run.
    recoverPreviousRun();
    m_crashHandler.install();
    if (options.automaticSessionTracking)
        beginSession();
    // Published after install(), because the handler ignores a context before that, and after
    // beginSession(), so that the context carries the session's ID.
    publishCrashContext();
    // Without a usable endpoint there is no sender, and reports stay in the outbox folder.
    if (const auto endpoint = ReportSender::endpointURL(options.endpoint)) {
        m_sender = std::make_unique<ReportSender>(m_outbox, *endpoint, m_clock, NetworkModule::program());
        m_sender->resume();
    }
    if (QCoreApplication* app = QCoreApplication::instance())
        m_quitConnection = QObject::connect(app, &QCoreApplication::aboutToQuit, app, [this] { shutDown(); });
}

void OutboxReportingClient::configureScope(const std::function<void(ReportingScope&)>& configure)
{
    QMutexLocker lock(&m_mutex);
    if (!m_running)
        return;
    const QString userBefore = m_scope.userID();
    // Runs with the mutex held, so the callback must not call this client: it would wait for
    // itself.
    configure(m_scope);
    m_scope.setUserID(ReportLimits::cut(m_scope.userID()));
    // The user ID is the only part of the scope that sessionBase() uses, so other changes leave
    // the session file alone.
    if (m_session.isRunning() && m_scope.userID() != userBefore)
        m_session.persist(sessionBase());
    const ReportText text;
    // The loop walks a copy, since setContext() changes the scope's own map.
    const QVariantMap contexts = m_scope.contexts();
    for (auto it = contexts.begin(); it != contexts.end(); ++it)
        m_scope.setContext(it.key(), text.clean(it.value().toMap()));
    publishCrashContext();
}

void OutboxReportingClient::captureError(const ReportedError& error)
{
    QMutexLocker lock(&m_mutex);
    if (!m_running)
        return;
    ReportDocument document = newDocument(ReportLevel::error);
    const ReportText text;
    document.error = ReportedError{text.clean(error.domain), error.code, text.clean(error.description)};
    store(document);
}

void OutboxReportingClient::captureMessage(ReportLevel level, const QString& message)
{
    QMutexLocker lock(&m_mutex);
    if (!m_running)
        return;
    ReportDocument document = newDocument(level);
    document.message = ReportText().clean(message);
    store(document);
}

void OutboxReportingClient::addBreadcrumb(const Breadcrumb& breadcrumb)
{
    QMutexLocker lock(&m_mutex);
    // Zero or less switches breadcrumbs off. The check also protects the cast below, where -1
    // would become a huge limit.
    if (!m_running || m_options.maximumBreadcrumbs <= 0)
        return;
    Breadcrumb stamped = breadcrumb;
    if (!stamped.timestamp.isValid())
        stamped.timestamp = m_clock.now();
    const ReportText text;
    stamped.category = text.clean(stamped.category);
    stamped.message = text.clean(stamped.message);
    if (stamped.data)
        stamped.data = text.clean(*stamped.data);
    m_breadcrumbs.push_back(stamped);
    // With a limit of 100, the 101st breadcrumb pushes out the first.
    while (m_breadcrumbs.size() > size_t(m_options.maximumBreadcrumbs))
        m_breadcrumbs.pop_front();
    publishCrashContext();
}

void OutboxReportingClient::startSession()
{
    QMutexLocker lock(&m_mutex);
    if (!m_started)
        return;
    m_running = true;
    // A session still running is stored as a finished one first; after close() there is none and
    // this does nothing.
    endSession();
    beginSession();
    m_crashHandler.setArmed(true);
    publishCrashContext();
    if (m_sender)
        m_sender->resume();
}

void OutboxReportingClient::close()
{
    QMutexLocker lock(&m_mutex);
    // Sending stops first, so not even the report of the ending session leaves while switched off.
    if (m_sender)
        m_sender->pause();
    // The ending session's report still goes into the outbox, where it waits for startSession() to
    // resume the sender or for a later start.
    endSession();
    m_running = false;
    m_crashHandler.setArmed(false);
}

QString OutboxReportingClient::outboxDirectory() const
{
    return m_outbox.directory();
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

const ReportSender* OutboxReportingClient::sender() const
{
    QMutexLocker lock(&m_mutex);
    // The pointer is good only until shutDown() destroys the sender.
    return m_sender.get();
}

ReportDocument OutboxReportingClient::newDocument(ReportLevel level) const
{
    ReportDocument document;
    document.eventID = ReportDocument::newEventID();
    document.timestamp = m_clock.now();
    document.level = level;
    document.releaseName = m_options.releaseName;
    document.environment = m_options.environment;
    document.scope = m_scope;
    document.breadcrumbs.assign(m_breadcrumbs.begin(), m_breadcrumbs.end());
    document.sessionID = m_session.id();
    return document;
}

// The context the crashed process published is the report it would have made; it only lacks
// its own id, time and signal. Without one, the report still tells that the program crashed.
ReportDocument OutboxReportingClient::crashReport(const CrashRecord& record) const
{
    // A context that cannot be read is replaced by a document filled from this run's options.
    // Recovery comes before beginSession(), and the scope and breadcrumbs are still empty then.
    ReportDocument document = ReportDocument::fromJson(record.context).value_or(newDocument(ReportLevel::fatal));
    document.eventID = ReportDocument::newEventID();
    document.timestamp = record.time;
    document.level = ReportLevel::fatal;
    document.crash = ReportDocument::Crash{record.signal};
    return document;
}

// Sessions carry who and which release, not what the program was doing.
ReportDocument OutboxReportingClient::sessionBase() const
{
    ReportDocument document;
    document.releaseName = m_options.releaseName;
    document.environment = m_options.environment;
    document.scope.setUserID(m_scope.userID());
    return document;
}

void OutboxReportingClient::store(const ReportDocument& document)
{
    // A report that could not be added is not announced to the sender.
    if (m_outbox.add(document.toBytes()) && m_sender)
        m_sender->reportAdded();
}

void OutboxReportingClient::recoverPreviousRun()
{
    const std::optional<CrashRecord> crash = CrashRecord::read(crashFile(m_directory));
    // Removed whether or not it held a record, so one crash is not reported again at the next
    // start.
    QFile::remove(crashFile(m_directory));
    // Added directly rather than through store(): the sender does not exist yet, and start()
    // resumes it once it does.
    if (crash)
        m_outbox.add(crashReport(*crash).toBytes());
    std::optional<ReportDocument> session = SessionTracker::takeLeftover(sessionFile(m_directory));
    // A leftover session together with a crash record means that the crash ended it, so it takes
    // the crash's status and time. Without a crash it keeps what takeLeftover() gave it.
    if (session && crash) {
        session->session->status = SessionTracker::crashed;
        session->timestamp = crash->time;
    }
    if (session)
        m_outbox.add(session->toBytes());
}

void OutboxReportingClient::beginSession()
{
    m_session.begin();
    m_session.persist(sessionBase());
    scheduleHeartbeat();
}

void OutboxReportingClient::endSession()
{
    if (!m_session.isRunning())
        return;
    // The order matters: no further heartbeat is wanted, and the report has to be taken while the
    // session still runs.
    m_heartbeat.cancel();
    store(m_session.report(SessionTracker::exited, sessionBase()));
    m_session.end();
}

// Keeps the duration on disk fresh, so a session that ends without warning still tells how long it ran.
void OutboxReportingClient::heartbeat()
{
    QMutexLocker lock(&m_mutex);
    // A heartbeat that gets the mutex only after the session ended must neither write the session
    // file again nor schedule another.
    if (!m_session.isRunning())
        return;
    m_session.persist(sessionBase());
    scheduleHeartbeat();
}

void OutboxReportingClient::scheduleHeartbeat()
{
    // Each call schedules one heartbeat, which schedules the next; an interval of zero or less
    // means none.
    if (m_options.sessionTrackingIntervalMs > 0)
        m_heartbeat = m_clock.schedule(std::chrono::milliseconds(m_options.sessionTrackingIntervalMs),
                                       [this] { heartbeat(); });
}

// Breadcrumbs are dropped, oldest first, until the context fits the crash handler's buffer.
void OutboxReportingClient::publishCrashContext()
{
    ReportDocument document = newDocument(ReportLevel::fatal);
    QByteArray bytes = document.toBytes();
    while (bytes.size() > CrashHandler::contextCapacity && !document.breadcrumbs.empty()) {
        // Dropping a quarter at a time saves serializing the document for each breadcrumb: 100
        // become 75, then 57, then 43. Below four the quarter rounds to zero, so at least one goes
        // and the loop ends. If the document is too long even without breadcrumbs,
        // publishContext() ignores it and the earlier context stays.
        const auto drop = std::max<size_t>(1, document.breadcrumbs.size() / 4);
        document.breadcrumbs.erase(document.breadcrumbs.begin(), document.breadcrumbs.begin() + long(drop));
        bytes = document.toBytes();
    }
    m_crashHandler.publishContext(bytes);
}

// At the program's end the session ends normally; what is still in the outbox goes next time.
void OutboxReportingClient::shutDown()
{
    QMutexLocker lock(&m_mutex);
    endSession();
    // Later captures still reach the outbox, but nothing sends them in this run.
    m_sender.reset();
}
