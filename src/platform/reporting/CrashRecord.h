#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

// What the crash handler left in its file: the signal, when it came, and the context the
// process had published (the report it would have sent, without its own id and time).
// The file reads: the magic line, "signal <number>", "time <ms since 1970 UTC>", an empty
// line, then the context's JSON.
struct CrashRecord {
    static constexpr char magic[] = "VANTREL-CRASH 1\n";

    int signal = 0;
    QDateTime time;
    QJsonObject context;

    // None for an empty file, a missing one or one that is not a crash record.
    static std::optional<CrashRecord> read(const QString& path);
};
