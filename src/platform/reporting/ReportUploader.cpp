#include "platform/reporting/ReportUploader.h"

#include "platform/reporting/ReportOutbox.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

ReportUploader::ReportUploader(ReportOutbox& outbox) : m_outbox(outbox) {}

void ReportUploader::setAllowed(bool allowed)
{
    QMutexLocker lock(&m_allowedMutex);
    m_allowed = allowed;
}

void ReportUploader::upload(quint64 attempt, const QUrl& endpoint)
{
    if (m_reply)
        m_reply->abort();
    // Made here so that it belongs to this thread.
    if (!m_network)
        m_network = new QNetworkAccessManager(this);

    // Held until the request is on its way, so a switch-off that returned has stopped it.
    QMutexLocker lock(&m_allowedMutex);
    std::optional<QString> path;
    QByteArray body;
    // A report trimmed away by the outbox limits between listing and reading is skipped.
    while (m_allowed && (path = m_outbox.oldest())) {
        QFile file(*path);
        if (file.open(QIODevice::ReadOnly)) {
            body = file.readAll();
            break;
        }
        m_outbox.remove(*path);
    }
    if (!m_allowed || !path) {
        lock.unlock();
        emit finished(attempt, {UploadResult::Outcome::nothingToSend, {}});
        return;
    }
    post(attempt, endpoint, *path, body);
}

void ReportUploader::abort(quint64 attempt)
{
    if (m_reply && m_attempt == attempt)
        m_reply->abort();
}

void ReportUploader::post(quint64 attempt, const QUrl& endpoint, const QString& path, const QByteArray& body)
{
    QNetworkRequest request(endpoint);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    // A report goes to the configured address and nowhere else.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply* reply = m_network->post(request, body);
    m_reply = reply;
    m_attempt = attempt;
    // The answer's body is never used; dropping it as it comes keeps a chatty server from filling memory.
    connect(reply, &QNetworkReply::readyRead, reply, [reply] { reply->skip(reply->bytesAvailable()); });
    connect(reply, &QNetworkReply::finished, this,
            [this, reply, attempt, path] { replyFinished(reply, attempt, path); });
}

void ReportUploader::replyFinished(QNetworkReply* reply, quint64 attempt, const QString& path)
{
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    UploadResult result;
    if (reply->error() == QNetworkReply::NoError && status >= 200 && status < 300) {
        m_outbox.remove(path);
        result.outcome = UploadResult::Outcome::delivered;
    } else if (status == 429) {
        result.outcome = UploadResult::Outcome::rateLimited;
        result.retryAfter = reply->rawHeader(QByteArrayLiteral("Retry-After"));
    }
    emit finished(attempt, result);
}
