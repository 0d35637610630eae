#pragma once

#include "platform/reporting/ReportDocument.h"

#include <chrono>
#include <optional>

class Clock;

// The session of the running program: when it began, how long it has lasted, and on disk the
// report it would leave if the process died now, so the next start can send a crashed or
// abnormally ended session that never got to say so itself. Not thread-safe; its owner locks.
class SessionTracker {
public:
    static const QString exited;
    static const QString crashed;
    static const QString abnormal;

    SessionTracker(QString stateFilePath, Clock& clock);

    bool isRunning() const;
    QString id() const;

    void begin();
    // The session's report with the given status as of now; base brings release, environment and user.
    ReportDocument report(const QString& status, ReportDocument base) const;
    // Keeps the report of a session that would end unexpectedly now.
    void persist(const ReportDocument& base) const;
    // Forgets the session and its kept report.
    void end();

    // The kept report a previous run left behind, taken off the disk.
    static std::optional<ReportDocument> takeLeftover(const QString& stateFilePath);

private:
    const QString m_stateFilePath;
    Clock& m_clock;
    QString m_id;
    QDateTime m_started;
    std::chrono::nanoseconds m_startUptime{0};
};
