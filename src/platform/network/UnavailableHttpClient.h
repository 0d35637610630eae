#pragma once

#include "platform/network/HttpClient.h"

#include <QHash>
#include <QObject>

// Stands in for the network module when it cannot be loaded: every request fails soon after it
// was made, as one does that finds no network.
class UnavailableHttpClient final : public HttpClient {
public:
    static inline const QString reason = QStringLiteral("Vantrel's network component could not be loaded.");

    Transfer send(const HttpRequest& request, DataHandler onData, FinishHandler onFinished) override;
    void abort(Transfer transfer) override;

private:
    QHash<Transfer, FinishHandler> m_pending;
    Transfer m_lastTransfer = 0;
    // The queued failures hang on this, so none arrives after the client is gone.
    QObject m_context;
};
