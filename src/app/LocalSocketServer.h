#pragma once

#include <QByteArray>
#include <QObject>
#include <QSet>
#include <QString>

#include <chrono>

class QSocketNotifier;
struct sockaddr_un;

// A Unix domain socket that only this user can reach, taking a message of a fixed size from each
// connection. Plain POSIX sockets: the program does not load Qt's network stack at start.
class LocalSocketServer : public QObject {
    Q_OBJECT
public:
    explicit LocalSocketServer(qsizetype messageSize, QObject* parent = nullptr);
    // Stops listening and removes the socket.
    ~LocalSocketServer() override;

    // Listens at `path`, taking the place of any socket or file left there.
    bool listen(const QString& path);

    // Connects to the socket at `path` and sends `message`; false when no one listens there.
    static bool send(const QString& path, const QByteArray& message, std::chrono::milliseconds timeout);

signals:
    // A connection sent a whole message; it has been closed.
    void received(const QByteArray& message);

private:
    int bindOwnerOnly(const QString& path);
    static bool isPrivateFolder(const QString& folder);
    static int bindAndMove(const QString& madePath, const sockaddr_un& address);
    void acceptConnections();
    void readFrom(QSocketNotifier* connection, QByteArray& buffer);
    void close(QSocketNotifier* connection);

    const qsizetype m_messageSize;
    QString m_path;
    QSocketNotifier* m_listener = nullptr;
    QSet<QSocketNotifier*> m_connections;
};
