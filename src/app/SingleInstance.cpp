#include "app/SingleInstance.h"

#include "app/LocalSocketServer.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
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

SingleInstance::SingleInstance(const QString& serverName, QObject* parent) : QObject(parent), m_serverName(serverName)
{
}

// The lock goes with the descriptor, also when the process dies.
SingleInstance::~SingleInstance()
{
    if (m_lockFile >= 0)
        ::close(m_lockFile);
}

QString SingleInstance::serverNameFor(const QString& dataFolder)
{
    const QByteArray digest =
        QCryptographicHash::hash(QDir::cleanPath(dataFolder).toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    const QString name = QStringLiteral("vantrel-%1-%2").arg(getuid()).arg(QString::fromLatin1(digest));
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? name : QDir(runtime).filePath(name);
}

bool SingleInstance::claim()
{
    switch (takeLock()) {
    case Lock::taken:
        // Without the socket this run cannot be asked for its panel, but it is still the one.
        listen();
        return true;
    case Lock::heldElsewhere:
        askRunningInstance();
        return false;
    case Lock::unavailable:
        break;
    }
    // Without a lock file (a folder we cannot write to) the socket alone decides, as well as it can.
    if (notifyRunningInstance())
        return false;
    listen();
    return true;
}

SingleInstance::Lock SingleInstance::takeLock()
{
    const QByteArray path = QFile::encodeName(lockPathFor(m_serverName));
    m_lockFile = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (m_lockFile < 0)
        return Lock::unavailable;
    int result;
    do
        result = ::flock(m_lockFile, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    if (result == 0)
        return Lock::taken;
    return errno == EWOULDBLOCK ? Lock::heldElsewhere : Lock::unavailable;
}

// The holder may be between taking the lock and listening: it gets a moment to begin.
void SingleInstance::askRunningInstance()
{
    const QDeadlineTimer deadline(answerMilliseconds);
    while (!notifyRunningInstance()) {
        if (deadline.hasExpired()) {
            qWarning("Vantrel is already running but does not answer.");
            return;
        }
        QThread::msleep(50);
    }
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
