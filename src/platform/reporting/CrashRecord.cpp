#include "platform/reporting/CrashRecord.h"

#include "platform/files/RegularFile.h"
#include "platform/reporting/ReportLimits.h"

#include <QJsonDocument>

#include <cstring>

namespace {

// Reads the "name value" line at the start of the text and moves past it.
std::optional<qint64> takeField(QByteArray& text, const QByteArray& name)
{
    const qsizetype end = text.indexOf('\n');
    if (end < 0 || !text.startsWith(name + ' '))
        return std::nullopt;
    bool ok = false;
    const qint64 value = text.mid(name.size() + 1, end - name.size() - 1).toLongLong(&ok);
    text.remove(0, end + 1);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

} // namespace

std::optional<CrashRecord> CrashRecord::read(const QString& path)
{
    // The handler writes a few kilobytes; anything else at that name is never waited on.
    RegularFile::Contents file = RegularFile::read(path, ReportLimits::maximumOutboxBytes);
    if (file.status != RegularFile::Status::read)
        return std::nullopt;
    QByteArray text = std::move(file.bytes);
    if (!text.startsWith(magic))
        return std::nullopt;
    text.remove(0, qsizetype(std::strlen(magic)));
    const auto signal = takeField(text, QByteArrayLiteral("signal"));
    const auto millis = takeField(text, QByteArrayLiteral("time"));
    if (!signal || !millis)
        return std::nullopt;
    CrashRecord record;
    record.signal = int(*signal);
    record.time = QDateTime::fromMSecsSinceEpoch(*millis, Qt::UTC);
    if (text.startsWith('\n'))
        record.context = QJsonDocument::fromJson(text.mid(1)).object();
    return record;
}
