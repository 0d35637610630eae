#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QTcpServer>
#include <QUrl>

// A small HTTP server on 127.0.0.1 that answers each path with a canned response, or holds the
// request until told to answer it, or sends a body that never ends or comes a byte at a time, and remembers every
// request it was sent.
class LocalFeedServer : public QObject {
    Q_OBJECT
public:
    enum class Flow {
        // The body at once, with its length.
        whole,
        // The body over and over for as long as the client takes it, without a length; the next
        // piece is sent only once the last has left, so the server holds little.
        endless,
        // The body with its length, one byte every few milliseconds.
        trickling,
    };
    struct Response {
        int status = 200;
        QByteArray body;
        // Sent as "Location" when set.
        QByteArray location;
        // When false, the request waits for answerHeld().
        bool answer = true;
        Flow flow = Flow::whole;
    };
    struct Request {
        QByteArray target;
        QByteArray userAgent;
    };

    LocalFeedServer();

    // An update feed listing one release of each version, all with this download and length
    // (none when empty).
    static QByteArray feed(const QStringList& versions,
                           const QByteArray& download = "https://example.org/Vantrel.AppImage",
                           const QByteArray& length = "10");

    void serve(const QByteArray& path, const Response& response) { m_responses.insert(path, response); }
    // Answers every request held so far with what its path serves now.
    void answerHeld();
    QUrl url(const QByteArray& path) const;
    QList<Request> requests() const { return m_requests; }
    // The body bytes that left the server, over all requests.
    qint64 sentBodyBytes() const { return m_sentBodyBytes; }

private:
    void answer(class QTcpSocket* socket);
    void respond(QTcpSocket* socket, const Response& response);
    void sendEndlessly(QTcpSocket* socket, const QByteArray& piece);
    void trickle(QTcpSocket* socket, const QByteArray& body);

    QTcpServer m_server;
    QMap<QByteArray, Response> m_responses;
    QList<Request> m_requests;
    QList<std::pair<QPointer<QTcpSocket>, QByteArray>> m_held;
    qint64 m_sentBodyBytes = 0;
};
