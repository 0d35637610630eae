/*
 * Runs each request as a QNetworkReply, filed under a transfer number until it finishes. send
 * connects the reply's signals: data goes to onData as it arrives, while the size and redirect
 * checks may end the transfer through stop. An abort, by the caller or by stop, only marks the
 * entry and aborts the reply; the reply's finished signal then leads to finish, which removes the
 * entry and reports the result.
 */
#include "platform/network/module/QtHttpClient.h"

#include <QNetworkReply>
#include <QNetworkRequest>

namespace {

// What the network keeps for us before it stops reading from the server. Every answer is taken as
// it arrives, so this is plenty, and an answer arriving faster than it is taken (or never ending)
// waits at the server instead of in the memory.
constexpr qint64 readBufferBytes = 1024 * 1024;

} // namespace

QtHttpClient::~QtHttpClient() = default;

HttpClient::Transfer QtHttpClient::send(const HttpRequest& request, DataHandler onData, FinishHandler onFinished)
{
    QNetworkRequest networkRequest(request.url);
    for (const auto& [name, value] : request.headers)
        networkRequest.setRawHeader(name, value);
    // The user-verified policy holds each redirect until redirectAllowed is emitted; the manual
    // one follows none and hands the redirect answer itself to the caller.
    networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                                request.redirects == HttpRequest::Redirects::onlySecure
                                    ? QNetworkRequest::UserVerifiedRedirectPolicy
                                    : QNetworkRequest::ManualRedirectPolicy);
    if (request.timeout.count() > 0)
        networkRequest.setTransferTimeout(int(request.timeout.count()));
    QNetworkReply* reply = request.method == HttpRequest::Method::post ? m_network.post(networkRequest, request.body)
                                                                       : m_network.get(networkRequest);
    reply->setReadBufferSize(readBufferBytes);
    const Transfer transfer = ++m_lastTransfer;
    // Must come before the two checks below: both look the reply up by this number.
    m_pending.insert(transfer, {reply, HttpResult::Failure::none, false});
    // Zero is a real limit, which the first byte of a body exceeds; a negative one means no limit.
    if (request.sizeLimit >= 0)
        watchSize(transfer, request.sizeLimit);
    if (request.redirects == HttpRequest::Redirects::onlySecure)
        allowOnlySecureRedirects(transfer);
    // Unwanted data must be skipped, not left: a full read buffer would stop the reading and the
    // reply would never finish.
    QObject::connect(reply, &QNetworkReply::readyRead, &m_connections, [reply, onData] {
        if (onData)
            onData(reply->readAll());
        else
            reply->skip(reply->bytesAvailable());
    });
    QObject::connect(reply, &QNetworkReply::finished, &m_connections,
                     [this, transfer, onData, onFinished] { finish(transfer, onData, onFinished); });
    return transfer;
}

void QtHttpClient::abort(Transfer transfer)
{
    const auto pending = m_pending.find(transfer);
    if (pending == m_pending.end())
        return;
    // Marked first, because the abort can emit finished before it returns, and finish then takes
    // the entry out from under the iterator.
    pending->abortedByCaller = true;
    pending->reply->abort();
}

void QtHttpClient::watchSize(Transfer transfer, qint64 limit)
{
    QObject::connect(m_pending[transfer].reply, &QNetworkReply::downloadProgress, &m_connections,
                     [this, transfer, limit](qint64 received, qint64 total) {
                         // With a limit of 1000, an announced total of 5000 stops the transfer
                         // before the body is in. An unknown total is -1, so then only the
                         // received bytes count.
                         if (received > limit || total > limit)
                             stop(transfer, HttpResult::Failure::tooLarge);
                     });
}

void QtHttpClient::allowOnlySecureRedirects(Transfer transfer)
{
    QNetworkReply* reply = m_pending[transfer].reply;
    QObject::connect(reply, &QNetworkReply::redirected, &m_connections, [this, transfer, reply](const QUrl& url) {
        if (url.scheme() == u"https")
            emit reply->redirectAllowed();
        else
            stop(transfer, HttpResult::Failure::insecureRedirect);
    });
}

void QtHttpClient::stop(Transfer transfer, HttpResult::Failure reason)
{
    const auto pending = m_pending.find(transfer);
    if (pending == m_pending.end())
        return;
    pending->stoppedFor = reason;
    pending->reply->abort();
}

void QtHttpClient::finish(Transfer transfer, const DataHandler& onData, const FinishHandler& onFinished)
{
    // Taken out before any handler runs, so an abort of this transfer from within one finds
    // nothing.
    const Pending pending = m_pending.take(transfer);
    // Deleted later because this runs inside the reply's own signal.
    pending.reply->deleteLater();
    QObject::disconnect(pending.reply, nullptr, &m_connections, nullptr);
    // Hands over what no readyRead has delivered yet, so that all data comes before onFinished.
    if (onData && pending.reply->bytesAvailable() > 0)
        onData(pending.reply->readAll());
    onFinished(resultOf(pending));
}

HttpResult QtHttpClient::resultOf(const Pending& pending)
{
    const QNetworkReply* reply = pending.reply;
    HttpResult result;
    result.errorString = reply->errorString();
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.headers = reply->rawHeaderPairs();
    // The order matters: stop's abort and Qt's transfer timeout both show up as
    // OperationCanceledError. A recorded reason therefore goes first, and a cancellation nobody
    // here asked for is the timeout. A 404 ends as a plain error with status 404.
    if (pending.stoppedFor != HttpResult::Failure::none)
        result.failure = pending.stoppedFor;
    else if (reply->error() == QNetworkReply::NoError)
        result.failure = HttpResult::Failure::none;
    else if (reply->error() == QNetworkReply::OperationCanceledError && !pending.abortedByCaller)
        result.failure = HttpResult::Failure::timedOut;
    else
        result.failure = HttpResult::Failure::error;
    return result;
}
