/*
 * Fails every request from the event loop: send files the finish handler under a new number, and
 * abort, reached by timer or caller, takes it out and runs it.
 */
#include "platform/network/UnavailableHttpClient.h"

#include <QTimer>

HttpClient::Transfer UnavailableHttpClient::send(const HttpRequest&, DataHandler, FinishHandler onFinished)
{
    const Transfer transfer = ++m_lastTransfer;
    m_pending.insert(transfer, std::move(onFinished));
    QTimer::singleShot(0, &m_context, [this, transfer] { abort(transfer); });
    return transfer;
}

void UnavailableHttpClient::abort(Transfer transfer)
{
    const FinishHandler onFinished = m_pending.take(transfer);
    if (onFinished)
        onFinished({HttpResult::Failure::error, reason, 0, {}});
}
