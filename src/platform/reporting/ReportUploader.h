#pragma once

#include "platform/network/HttpClient.h"
#include "platform/reporting/UploadResult.h"

#include <QObject>
#include <QMutex>
#include <QUrl>

#include <memory>

class NetworkModule;
class ReportOutbox;

// Lives on the sender's own thread: reads the oldest report of the outbox, POSTs it and
// deletes it once the server answered 2xx. One attempt at a time.
class ReportUploader : public QObject {
    Q_OBJECT
public:
    ReportUploader(ReportOutbox& outbox, NetworkModule& network);
    ~ReportUploader() override;

    // Any thread: once it returns false, no upload posts anything until allowed again.
    void setAllowed(bool allowed);
    void upload(quint64 attempt, const QUrl& endpoint);
    void abort(quint64 attempt);

signals:
    void finished(quint64 attempt, const UploadResult& result);

private:
    void post(quint64 attempt, const QUrl& endpoint, const QString& path, const QByteArray& body);
    void replyFinished(const HttpResult& reply, quint64 attempt, const QString& path);

    ReportOutbox& m_outbox;
    NetworkModule& m_network;
    std::unique_ptr<HttpClient> m_http;
    HttpClient::Transfer m_transfer = 0;
    quint64 m_attempt = 0;
    QMutex m_allowedMutex;
    bool m_allowed = false;
};
