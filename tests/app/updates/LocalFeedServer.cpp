#include "LocalFeedServer.h"

#include <QTcpSocket>
#include <QTimer>

namespace {

constexpr int trickleIntervalMs = 20;

} // namespace

LocalFeedServer::LocalFeedServer()
{
    m_server.listen(QHostAddress::LocalHost);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(socket); });
        }
    });
}

QByteArray LocalFeedServer::feed(const QStringList& versions, const QByteArray& download, const QByteArray& length)
{
    QByteArray items;
    for (const QString& version : versions) {
        items += "<item><title>Vantrel " + version.toUtf8() + "</title><enclosure url=\"" + download
               + "\" sparkle:version=\"" + version.toUtf8() + "\""
               + (length.isEmpty() ? QByteArray() : " length=\"" + length + "\"")
               + " type=\"application/octet-stream\"/></item>";
    }
    return "<?xml version=\"1.0\"?><rss version=\"2.0\" xmlns:sparkle=\"http://www.andymatuschak.org/xml-namespaces/sparkle\">"
           "<channel><title>Vantrel</title>" + items + "</channel></rss>";
}

QUrl LocalFeedServer::url(const QByteArray& path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(QString::fromLatin1(path)));
}

void LocalFeedServer::answer(QTcpSocket* socket)
{
    QByteArray head = socket->property("head").toByteArray() + socket->readAll();
    socket->setProperty("head", head);
    if (!head.contains("\r\n\r\n"))
        return;
    const QList<QByteArray> lines = head.left(head.indexOf("\r\n\r\n")).split('\n');
    Request request{lines.value(0).split(' ').value(1), {}};
    for (const QByteArray& line : lines) {
        if (line.toLower().startsWith("user-agent:"))
            request.userAgent = line.mid(11).trimmed();
    }
    m_requests << request;
    const QByteArray path = request.target.left(request.target.indexOf('?') < 0 ? request.target.size()
                                                                                  : request.target.indexOf('?'));
    const Response response = m_responses.value(path, Response{404, "not found", {}, true});
    if (response.answer)
        respond(socket, response);
    else
        m_held.append({socket, path});
}

void LocalFeedServer::answerHeld()
{
    for (const auto& [socket, path] : std::exchange(m_held, {})) {
        if (socket && socket->state() == QAbstractSocket::ConnectedState)
            respond(socket, m_responses.value(path));
    }
}

void LocalFeedServer::respond(QTcpSocket* socket, const Response& response)
{
    QByteArray reply = "HTTP/1.1 " + QByteArray::number(response.status) + " Canned\r\nConnection: close\r\n";
    if (response.flow != Flow::endless)
        reply += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    if (!response.location.isEmpty())
        reply += "Location: " + response.location + "\r\n";
    socket->write(reply + "\r\n");
    switch (response.flow) {
    case Flow::whole:
        socket->write(response.body);
        m_sentBodyBytes += response.body.size();
        socket->disconnectFromHost();
        break;
    case Flow::endless:
        sendEndlessly(socket, response.body);
        break;
    case Flow::trickling:
        trickle(socket, response.body);
        break;
    }
}

void LocalFeedServer::sendEndlessly(QTcpSocket* socket, const QByteArray& piece)
{
    const auto sendMore = [this, socket, piece] {
        if (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() == 0) {
            socket->write(piece);
            m_sentBodyBytes += piece.size();
        }
    };
    connect(socket, &QTcpSocket::bytesWritten, socket, sendMore);
    sendMore();
}

void LocalFeedServer::trickle(QTcpSocket* socket, const QByteArray& body)
{
    auto* timer = new QTimer(socket);
    auto sent = std::make_shared<qsizetype>(0);
    connect(timer, &QTimer::timeout, socket, [this, socket, timer, body, sent] {
        if (*sent == body.size() || socket->state() != QAbstractSocket::ConnectedState) {
            timer->stop();
            return;
        }
        socket->write(body.mid((*sent)++, 1));
        ++m_sentBodyBytes;
    });
    timer->start(trickleIntervalMs);
}
