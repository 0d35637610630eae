#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QTcpServer>

#include <deque>

class QTcpSocket;

// A small HTTP/1.1 server on 127.0.0.1 that records every request and answers from a script:
// each scripted answer serves one request, then 200 is the answer.
class ReportTestServer : public QObject {
    Q_OBJECT
public:
    struct Request {
        QByteArray method;
        QByteArray path;
        QHash<QByteArray, QByteArray> headers; // names in lower case
        QByteArray body;

        QJsonObject json() const;
    };
    struct Answer {
        int status = 200;
        QList<QPair<QByteArray, QByteArray>> headers;
        // Reads the request and never answers.
        bool silent = false;
    };

    ReportTestServer();

    QString url() const;
    void script(const Answer& answer);
    const QList<Request>& requests() const;

private:
    void readFrom(QTcpSocket* socket);
    void answer(QTcpSocket* socket);

    QHash<QTcpSocket*, QByteArray> m_buffers;
    std::deque<Answer> m_script;
    QList<Request> m_requests;
    // Last, so its sockets go while the state their handlers touch is still there.
    QTcpServer m_server;
};
