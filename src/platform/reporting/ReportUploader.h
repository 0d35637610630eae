#pragma once

#include "platform/reporting/UploadResult.h"

#include <QObject>
#include <QPointer>
#include <QMutex>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;
class ReportOutbox;

// Lives on the sender's own thread: reads the oldest report of the outbox, POSTs it and
// deletes it once the server answered 2xx. One attempt at a time.
class ReportUploader : public QObject {
    Q_OBJECT
public:
    explicit ReportUploader(ReportOutbox& outbox);

    // Any thread: once it returns false, no upload posts anything until allowed again.
    void setAllowed(bool allowed);
    void upload(quint64 attempt, const QUrl& endpoint);
    void abort(quint64 attempt);

signals:
    void finished(quint64 attempt, const UploadResult& result);

private:
    void post(quint64 attempt, const QUrl& endpoint, const QString& path, const QByteArray& body);
    void replyFinished(QNetworkReply* reply, quint64 attempt, const QString& path);

    ReportOutbox& m_outbox;
    QNetworkAccessManager* m_network = nullptr;
    QPointer<QNetworkReply> m_reply;
    quint64 m_attempt = 0;
    QMutex m_allowedMutex;
    bool m_allowed = false;
};
