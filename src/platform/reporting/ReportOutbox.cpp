/*
 * Keeps reports as numbered files in one folder, with no index in memory: the folder is listed
 * afresh whenever the order, the total size or the next number is needed. Adding first trims old
 * files, then names and writes the new one, all under one mutex. Methods that expect the mutex to
 * be held already call reportsLocked, since reports would lock it a second time and deadlock.
 */
#include "platform/reporting/ReportOutbox.h"

#include "platform/reporting/ReportLimits.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace {

// Names are a zero-padded sequence number, so the order of names is the order of arrival
// whatever the clock says.
constexpr int sequenceDigits = 12;

// "000000000042.json" gives 42. A name that does not start with a number gives 0 and so never
// raises the maximum.
qint64 sequenceOf(const QString& path)
{
    return QFileInfo(path).fileName().left(sequenceDigits).toLongLong();
}

} // namespace

ReportOutbox::ReportOutbox(QString directory) : m_directory(std::move(directory)) {}

QString ReportOutbox::directory() const
{
    return m_directory;
}

bool ReportOutbox::add(const QByteArray& report)
{
    if (report.size() > ReportLimits::maximumOutboxBytes)
        return false;
    QMutexLocker lock(&m_mutex);
    if (!QDir().mkpath(m_directory))
        return false;
    makeRoom(report.size());
    // QSaveFile writes to a temporary file and renames it on commit, so a failed write leaves no
    // half report under the final name.
    QSaveFile file(QDir(m_directory).filePath(nextFileName(reportsLocked())));
    if (!file.open(QIODevice::WriteOnly) || file.write(report) != report.size())
        return false;
    return file.commit();
}

QStringList ReportOutbox::reports() const
{
    QMutexLocker lock(&m_mutex);
    return reportsLocked();
}

std::optional<QString> ReportOutbox::oldest() const
{
    const QStringList all = reports();
    if (all.isEmpty())
        return std::nullopt;
    return all.first();
}

void ReportOutbox::remove(const QString& path)
{
    QMutexLocker lock(&m_mutex);
    QFile::remove(path);
}

QStringList ReportOutbox::reportsLocked() const
{
    QStringList paths;
    const QDir dir(m_directory);
    for (const QString& name : dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name))
        paths << dir.filePath(name);
    return paths;
}

void ReportOutbox::makeRoom(qint64 incomingBytes)
{
    QStringList stored = reportsLocked();
    qint64 total = incomingBytes;
    for (const QString& path : stored)
        total += QFileInfo(path).size();
    // The incoming report counts in both limits: with 100 files stored, one goes and 99 remain.
    // Taking the path off the list even if its removal fails makes the loop end.
    while (!stored.isEmpty()
           && (stored.size() + 1 > ReportLimits::maximumReports || total > ReportLimits::maximumOutboxBytes)) {
        total -= QFileInfo(stored.first()).size();
        QFile::remove(stored.takeFirst());
    }
}

QString ReportOutbox::nextFileName(const QStringList& existing) const
{
    qint64 last = 0;
    for (const QString& path : existing)
        last = std::max(last, sequenceOf(path));
    return QStringLiteral("%1.json").arg(last + 1, sequenceDigits, 10, QLatin1Char('0'));
}
