#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

// What the crash handler left in its file: the signal, when it came, and the context the
// process had published (the report it would have sent, without its own id and time).
struct CrashRecord {
    int signal = 0;
    QDateTime time;
    QJsonObject context;

    // None for an empty file, a missing one or one that is not a crash record.
    static std::optional<CrashRecord> read(const QString& path);
};
