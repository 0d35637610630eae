#pragma once

#include <QByteArray>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <optional>

// The folder of reports waiting to be sent, one JSON file each, oldest first by name. It keeps
// at most ReportLimits::maximumReports files and maximumOutboxBytes bytes, dropping the oldest
// to make room. Safe to use from any thread.
class ReportOutbox {
public:
    explicit ReportOutbox(QString directory);

    QString directory() const;

    // Stores one report; false when it could not be written or alone exceeds the byte limit.
    bool add(const QByteArray& report);
    // The paths of the stored reports, oldest first.
    QStringList reports() const;
    std::optional<QString> oldest() const;
    void remove(const QString& path);

private:
    QStringList reportsLocked() const;
    void makeRoom(qint64 incomingBytes);
    QString nextFileName(const QStringList& existing) const;

    const QString m_directory;
    mutable QMutex m_mutex;
};
