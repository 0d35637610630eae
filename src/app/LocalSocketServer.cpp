#include "app/LocalSocketServer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr int backlog = 50;

// False when the path does not fit a socket address.
bool socketAddress(const QString& path, sockaddr_un& address)
{
    const QByteArray name = QFile::encodeName(path);
    address = {};
    address.sun_family = AF_UNIX;
    if (name.isEmpty() || size_t(name.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    return true;
}

} // namespace

LocalSocketServer::LocalSocketServer(qsizetype messageSize, QObject* parent) : QObject(parent), m_messageSize(messageSize)
{
}

LocalSocketServer::~LocalSocketServer()
{
    for (QSocketNotifier* connection : std::as_const(m_connections)) {
        connection->setEnabled(false);
        ::close(int(connection->socket()));
    }
    if (!m_listener)
        return;
    m_listener->setEnabled(false);
    ::close(int(m_listener->socket()));
    ::unlink(QFile::encodeName(m_path).constData());
}

bool LocalSocketServer::listen(const QString& path)
{
    const int socket = bindOwnerOnly(path);
    if (socket < 0)
        return false;
    m_path = path;
    m_listener = new QSocketNotifier(socket, QSocketNotifier::Read, this);
    connect(m_listener, &QSocketNotifier::activated, this, &LocalSocketServer::acceptConnections);
    return true;
}

// The socket is made where only this user can reach it, narrowed to its owner there and then
// moved into place, so that no one else can connect in between; the move replaces whatever was
// left at the path. A folder that is this user's alone (the runtime folder) serves as it is;
// elsewhere the socket is made in a private folder of its own first.
int LocalSocketServer::bindOwnerOnly(const QString& path)
{
    sockaddr_un address;
    if (!socketAddress(path, address))
        return -1;
    const QFileInfo target(path);
    if (isPrivateFolder(target.absolutePath())) {
        const QString madePath = target.absoluteDir().filePath(QStringLiteral(".%1.%2").arg(target.fileName()).arg(::getpid()));
        return bindAndMove(madePath, address);
    }
    const QTemporaryDir folder(target.absoluteDir().filePath(QStringLiteral(".vantrel-XXXXXX")));
    if (!folder.isValid())
        return -1;
    return bindAndMove(folder.filePath(QStringLiteral("s")), address);
}

bool LocalSocketServer::isPrivateFolder(const QString& folder)
{
    struct stat status = {};
    return ::lstat(QFile::encodeName(folder).constData(), &status) == 0 && S_ISDIR(status.st_mode) &&
           status.st_uid == ::geteuid() && (status.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

int LocalSocketServer::bindAndMove(const QString& madePath, const sockaddr_un& address)
{
    sockaddr_un made;
    if (!socketAddress(madePath, made))
        return -1;
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return -1;
    const bool bound = ::bind(socket, reinterpret_cast<const sockaddr*>(&made), sizeof made) == 0;
    const bool placed = bound && ::chmod(made.sun_path, S_IRUSR | S_IWUSR) == 0 && ::listen(socket, backlog) == 0 &&
                        ::rename(made.sun_path, address.sun_path) == 0;
    if (placed)
        return socket;
    if (bound)
        ::unlink(made.sun_path);
    ::close(socket);
    return -1;
}

bool LocalSocketServer::send(const QString& path, const QByteArray& message, std::chrono::milliseconds timeout)
{
    sockaddr_un address;
    if (!socketAddress(path, address))
        return false;
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return false;
    // Bounds both the wait for a full queue of connections and the writing.
    const timeval wait{time_t(timeout.count() / 1000), suseconds_t(timeout.count() % 1000 * 1000)};
    ::setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
    if (::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(socket);
        return false;
    }
    for (qsizetype sent = 0; sent < message.size();) {
        const ssize_t written = ::send(socket, message.constData() + sent, size_t(message.size() - sent), MSG_NOSIGNAL);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            break;
        sent += written;
    }
    ::close(socket);
    return true;
}

void LocalSocketServer::acceptConnections()
{
    for (;;) {
        const int socket = ::accept4(int(m_listener->socket()), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (socket < 0 && errno == EINTR)
            continue;
        if (socket < 0)
            return;
        auto* connection = new QSocketNotifier(socket, QSocketNotifier::Read, this);
        m_connections.insert(connection);
        auto buffer = std::make_shared<QByteArray>();
        connect(connection, &QSocketNotifier::activated, this, [this, connection, buffer] { readFrom(connection, *buffer); });
    }
}

// Reads what has come; a connection that ends before a whole message is closed unheard, and
// anything after the message is dropped.
void LocalSocketServer::readFrom(QSocketNotifier* connection, QByteArray& buffer)
{
    char chunk[256];
    const auto wanted = std::min<qsizetype>(qsizetype(sizeof chunk), m_messageSize - buffer.size());
    const ssize_t got = ::recv(int(connection->socket()), chunk, size_t(wanted), 0);
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
        return;
    if (got > 0) {
        buffer.append(chunk, got);
        if (buffer.size() < m_messageSize)
            return;
    }
    close(connection);
    if (buffer.size() == m_messageSize)
        emit received(QByteArray(buffer));
}

void LocalSocketServer::close(QSocketNotifier* connection)
{
    connection->setEnabled(false);
    ::close(int(connection->socket()));
    m_connections.remove(connection);
    connection->deleteLater();
}
