#pragma once

#include "platform/network/HttpClient.h"

#include <QHash>
#include <QNetworkAccessManager>
#include <QObject>

class QNetworkReply;

// The HTTP client over Qt's network access manager.
class QtHttpClient final : public HttpClient {
public:
    QtHttpClient() = default;
    ~QtHttpClient() override;

    Transfer send(const HttpRequest& request, DataHandler onData, FinishHandler onFinished) override;
    void abort(Transfer transfer) override;

private:
    struct Pending {
        QNetworkReply* reply = nullptr;
        // Set when this client, not the network, ended the transfer.
        HttpResult::Failure stoppedFor = HttpResult::Failure::none;
        bool abortedByCaller = false;
    };

    void watchSize(Transfer transfer, qint64 limit);
    void allowOnlySecureRedirects(Transfer transfer);
    void stop(Transfer transfer, HttpResult::Failure reason);
    void finish(Transfer transfer, const DataHandler& onData, const FinishHandler& onFinished);
    static HttpResult resultOf(const Pending& pending);

    QNetworkAccessManager m_network;
    QHash<Transfer, Pending> m_pending;
    Transfer m_lastTransfer = 0;
    // Every connection to a reply hangs on this; it goes first, so that the manager, deleting
    // its replies, calls back no one.
    QObject m_connections;
};
