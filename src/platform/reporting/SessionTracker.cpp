#include "platform/reporting/SessionTracker.h"

#include "platform/clock/Clock.h"
#include "platform/files/RegularFile.h"
#include "platform/reporting/ReportLimits.h"

#include <QFile>
#include <QJsonDocument>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

const QString SessionTracker::exited = QStringLiteral("exited");
const QString SessionTracker::crashed = QStringLiteral("crashed");
const QString SessionTracker::abnormal = QStringLiteral("abnormal");

SessionTracker::SessionTracker(QString stateFilePath, Clock& clock)
    : m_stateFilePath(std::move(stateFilePath)), m_clock(clock)
{
}

bool SessionTracker::isRunning() const
{
    return !m_id.isEmpty();
}

QString SessionTracker::id() const
{
    return m_id;
}

void SessionTracker::begin()
{
    m_id = ReportDocument::newEventID();
    m_started = m_clock.now();
    m_startUptime = m_clock.uptime();
}

ReportDocument SessionTracker::report(const QString& status, ReportDocument base) const
{
    const std::chrono::duration<double> lasted = m_clock.uptime() - m_startUptime;
    base.eventID = ReportDocument::newEventID();
    base.timestamp = m_clock.now();
    base.level = ReportLevel::info;
    base.session = ReportDocument::Session{m_id, m_started, lasted.count(), status};
    base.sessionID = m_id;
    return base;
}

// Written beside and renamed over the old one, so a crash mid-write never leaves half a file.
// Not synced to disk: it only has to outlive the process, and this runs on the main thread.
void SessionTracker::persist(const ReportDocument& base) const
{
    const QString temporary = m_stateFilePath + QStringLiteral(".new");
    // Non-blocking: a FIFO left at that name would otherwise hold the open until a reader came.
    const int fd = ::open(QFile::encodeName(temporary).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC,
                          0600);
    QFile file;
    if (fd < 0 || !file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        if (fd >= 0)
            ::close(fd);
        return;
    }
    const QByteArray bytes = report(abnormal, base).toBytes();
    const bool written = file.write(bytes) == bytes.size();
    file.close();
    if (!written || std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(m_stateFilePath).constData()) != 0)
        QFile::remove(temporary);
}

void SessionTracker::end()
{
    m_id.clear();
    QFile::remove(m_stateFilePath);
}

std::optional<ReportDocument> SessionTracker::takeLeftover(const QString& stateFilePath)
{
    // A report is far smaller than the outbox; anything else at that name is never waited on.
    const RegularFile::Contents file = RegularFile::read(stateFilePath, ReportLimits::maximumOutboxBytes);
    if (file.status == RegularFile::Status::absent)
        return std::nullopt;
    QFile::remove(stateFilePath);
    if (file.status != RegularFile::Status::read)
        return std::nullopt;
    const QJsonObject object = QJsonDocument::fromJson(file.bytes).object();
    std::optional<ReportDocument> document = ReportDocument::fromJson(object);
    if (document && !document->session)
        return std::nullopt;
    return document;
}
