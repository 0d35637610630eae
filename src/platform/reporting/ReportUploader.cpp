#include "platform/reporting/ReportUploader.h"

#include "platform/network/NetworkModule.h"
#include "platform/files/RegularFile.h"
#include "platform/reporting/ReportLimits.h"
#include "platform/reporting/ReportOutbox.h"

ReportUploader::ReportUploader(ReportOutbox& outbox, NetworkModule& network) : m_outbox(outbox), m_network(network) {}

ReportUploader::~ReportUploader() = default;

void ReportUploader::setAllowed(bool allowed)
{
    QMutexLocker lock(&m_allowedMutex);
    m_allowed = allowed;
}

void ReportUploader::upload(quint64 attempt, const QUrl& endpoint)
{
    // Made here so that it belongs to this thread.
    if (!m_http)
        m_http = m_network.createClient();
    m_http->abort(m_transfer);

    // Held until the request is on its way, so a switch-off that returned has stopped it.
    QMutexLocker lock(&m_allowedMutex);
    std::optional<QString> path;
    QByteArray body;
    // A report trimmed away by the outbox limits between listing and reading is skipped.
    while (m_allowed && (path = m_outbox.oldest())) {
        // No report is larger than the outbox; whatever else lies there is dropped unread.
        RegularFile::Contents file = RegularFile::read(*path, ReportLimits::maximumOutboxBytes);
        if (file.status == RegularFile::Status::read) {
            body = std::move(file.bytes);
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
    if (m_http && m_attempt == attempt)
        m_http->abort(m_transfer);
}

void ReportUploader::post(quint64 attempt, const QUrl& endpoint, const QString& path, const QByteArray& body)
{
    HttpRequest request;
    request.method = HttpRequest::Method::post;
    request.url = endpoint;
    request.headers = {{QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json")}};
    request.body = body;
    // A report goes to the configured address and nowhere else.
    request.redirects = HttpRequest::Redirects::notFollowed;
    m_attempt = attempt;
    // The answer's body is never used: without a data handler it is dropped as it comes, which
    // keeps a chatty server from filling memory.
    m_transfer = m_http->send(request, nullptr,
                              [this, attempt, path](const HttpResult& reply) { replyFinished(reply, attempt, path); });
}

void ReportUploader::replyFinished(const HttpResult& reply, quint64 attempt, const QString& path)
{
    UploadResult result;
    if (reply.failure == HttpResult::Failure::none && reply.status >= 200 && reply.status < 300) {
        m_outbox.remove(path);
        result.outcome = UploadResult::Outcome::delivered;
    } else if (reply.status == 429) {
        result.outcome = UploadResult::Outcome::rateLimited;
        result.retryAfter = reply.header(QByteArrayLiteral("Retry-After"));
    }
    emit finished(attempt, result);
}
