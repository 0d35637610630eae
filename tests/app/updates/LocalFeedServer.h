#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QTcpServer>
#include <QUrl>

// A small HTTP server on 127.0.0.1 that answers each path with a canned response, or never
// answers it, and remembers every request it was sent.
class LocalFeedServer : public QObject {
    Q_OBJECT
public:
    struct Response {
        int status = 200;
        QByteArray body;
        // Sent as "Location" when set.
        QByteArray location;
        bool answer = true;
    };
    struct Request {
        QByteArray target;
        QByteArray userAgent;
    };

    LocalFeedServer();

    void serve(const QByteArray& path, const Response& response) { m_responses.insert(path, response); }
    QUrl url(const QByteArray& path) const;
    QList<Request> requests() const { return m_requests; }

private:
    void answer(class QTcpSocket* socket);

    QTcpServer m_server;
    QMap<QByteArray, Response> m_responses;
    QList<Request> m_requests;
};
