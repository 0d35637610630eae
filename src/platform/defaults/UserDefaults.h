#pragma once

#include "platform/threads/LatestValueWriter.h"

#include <QFuture>
#include <QMutex>
#include <QString>
#include <QVariant>

#include <atomic>

// A typed key-value store kept in one JSON file, written atomically after every change.
// Values keep their kind: bool, qint64, double, QString, QByteArray, QVariantList and
// QVariantMap (nested values of those kinds). A stored Boolean stays a Boolean and a stored
// string "true" stays a string. Safe to use from any thread.
// A change is seen by every reader at once; the file is encoded and written on a thread of its
// own, since a value of megabytes makes each write take seconds. Writes follow each other in the
// order of the changes, and changes made while one is written go into the next one together, so
// the file always ends up holding the latest values. waitForWrites() (and the end of the store)
// waits for them.
// Settings that cannot be saved (a refused file, a link into a missing folder, a folder in the
// file's place, a folder that cannot be written) stay in memory for the run; the first failed
// save says so on standard error and on the shared notification centre, later ones say nothing.
class UserDefaults {
public:
    // Posted once per store, with the sentence to show under "message".
    static const QString cannotSaveNotification;

    // How the file fared when the store was made.
    enum class LoadState {
        // Read, or there was none yet.
        read,
        // Unreadable, undecodable or larger than maximumFileBytes: kept beside it under a new
        // name; the store starts empty and writes a new file.
        setAside,
        // Not a regular file (a FIFO, a device, a link to one): left as it is and never
        // written; the store starts empty and keeps its values in memory for this run.
        refused,
    };

    // A settings file is a few kilobytes; anything beyond this is not one.
    static constexpr qint64 maximumFileBytes = 256 * 1024 * 1024;

    explicit UserDefaults(QString filePath);

    // The program's store: "defaults.json" in the Vantrel config folder.
    static UserDefaults& standard();

    QString filePath() const;
    LoadState loadState() const;

    // The stored value as its own kind; an invalid QVariant when the key is absent.
    QVariant object(const QString& key) const;
    bool contains(const QString& key) const;

    // A value of a kind the store does not keep is ignored.
    void set(const QString& key, const QVariant& value);
    void remove(const QString& key);
    // Blocks until the file holds every change made so far, or its write has failed.
    void waitForWrites();
    // The writes asked for from now on wait until `released` is finished, as behind a disk that
    // stops answering.
    void holdWrites(QFuture<void> released);

    // Lenient readings in the manner of the platform's defaults:
    // a Boolean, a non-zero number, or a string whose first significant character (after
    // blanks, a sign and zeros) is Y, T or a digit 1-9, reads as true; anything else is false.
    bool boolValue(const QString& key) const;
    // A number, or a string that holds one; anything else or nothing reads as 0.
    double doubleValue(const QString& key) const;
    // A string, or a number in its text form; anything else or nothing reads as empty.
    QString stringValue(const QString& key) const;
    // Data, or a string in UTF-8; anything else or nothing reads as empty.
    QByteArray dataValue(const QString& key) const;

private:
    void load();
    void persist();
    // On the writer's thread.
    void writeFile(const QVariantMap& values);
    void reportUnsaved(const QString& reason);
    void setAside(const QString& reason);
    void refuse();

    QString m_filePath;
    LoadState m_loadState = LoadState::read;
    std::atomic<bool> m_unsavedReported = false;
    mutable QMutex m_mutex;
    QVariantMap m_values;
    // Last, so that it is the first to go: its end waits for the writes, which use the rest.
    LatestValueWriter<QVariantMap> m_writer{[this](const QVariantMap& values) { writeFile(values); }};
};
