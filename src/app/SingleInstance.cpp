#include "app/SingleInstance.h"

#include "app/LocalSocketServer.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDebug>
#include <QDir>
#include <QStandardPaths>
#include <QThread>

#include <unistd.h>

namespace {

const QByteArray reopenMessage = QByteArrayLiteral("reopen\n");
constexpr std::chrono::milliseconds connectTimeout{1000};
// How long a later start waits for the lock's holder to begin listening.
constexpr int answerMilliseconds = 5000;

// A name without a folder lies in the temporary folder.
QString socketPathFor(const QString& serverName)
{
    return QDir::isAbsolutePath(serverName) ? serverName : QDir(QDir::tempPath()).filePath(serverName);
}

// The lock lies beside the socket.
QString lockPathFor(const QString& serverName)
{
    return socketPathFor(serverName) + QStringLiteral(".lock");
}

} // namespace

SingleInstance::SingleInstance(const QString& serverName, const QString& panelsFolder, QObject* parent)
    : QObject(parent), m_serverName(serverName), m_panelsFolder(panelsFolder)
{
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::serverNameFor(const QString& dataFolder)
{
    const QByteArray digest =
        QCryptographicHash::hash(QDir::cleanPath(dataFolder).toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    const QString name = QStringLiteral("vantrel-%1-%2").arg(getuid()).arg(QString::fromLatin1(digest));
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? name : QDir(runtime).filePath(name);
}

SingleInstance::Claim SingleInstance::claim()
{
    const ExclusiveLock::State session = m_sessionLock.take(lockPathFor(m_serverName));
    switch (session) {
    case ExclusiveLock::State::taken:
        break;
    case ExclusiveLock::State::heldElsewhere:
        if (!askRunningInstance())
            qWarning("Vantrel is already running but does not answer.");
        return Claim::handedOver;
    case ExclusiveLock::State::unavailable:
    case ExclusiveLock::State::unknown:
        // Without a lock file here (a folder we cannot write to) the socket decides, as well as it
        // can; the panels folder's lock still keeps the panels file to one Vantrel.
        if (notifyRunningInstance())
            return Claim::handedOver;
        break;
    }
    switch (takePanelsLock()) {
    case ExclusiveLock::State::taken:
    case ExclusiveLock::State::unavailable:
        break;
    case ExclusiveLock::State::heldElsewhere:
        // Holding the session's lock, this start knows that nobody of its session runs: the holder
        // is out of reach. Without it, the holder may be of this session and not listening yet.
        if (session != ExclusiveLock::State::taken && askRunningInstance())
            return Claim::handedOver;
        return Claim::panelsFileInUse;
    case ExclusiveLock::State::unknown:
        return Claim::panelsFileUnchecked;
    }
    // Without the socket this run cannot be asked for its panel, but it is still the one.
    listen();
    return Claim::running;
}

// A panels folder that cannot be made holds no panels file to guard, and one whose file system has
// no locks leaves the decision to the socket.
ExclusiveLock::State SingleInstance::takePanelsLock()
{
    if (m_panelsFolder.isEmpty() || !QDir().mkpath(m_panelsFolder))
        return ExclusiveLock::State::unavailable;
    return m_panelsLock.takeFolder(m_panelsFolder);
}

// The holder may be between taking the lock and listening: it gets a moment to begin.
bool SingleInstance::askRunningInstance()
{
    const QDeadlineTimer deadline(answerMilliseconds);
    while (!notifyRunningInstance()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
    return true;
}

bool SingleInstance::notifyRunningInstance()
{
    return LocalSocketServer::send(socketPathFor(m_serverName), reopenMessage, connectTimeout);
}

// A socket already at the path was left behind by whoever made it: the lock, or the silence of
// the name, says that no running instance owns it, so it is replaced.
void SingleInstance::listen()
{
    m_server = new LocalSocketServer(reopenMessage.size(), this);
    // Only the one request is understood; anything else is dropped.
    connect(m_server, &LocalSocketServer::received, this, [this](const QByteArray& message) {
        if (message == reopenMessage)
            emit reopenRequested();
    });
    m_server->listen(socketPathFor(m_serverName));
}
