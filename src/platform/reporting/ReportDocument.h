#pragma once

#include "platform/reporting/Breadcrumb.h"
#include "platform/reporting/ReportedError.h"
#include "platform/reporting/ReportingScope.h"

#include <QJsonObject>

#include <optional>
#include <vector>

// The one place that says what a stored or sent report holds (the README describes it too):
//   "event_id"    32 lower-case hexadecimal digits, new for every report
//   "timestamp"   ISO 8601 UTC with milliseconds: when it was captured, crashed or ended
//   "kind"        "error" | "message" | "crash" | "session"
//   "level"       "debug" | "info" | "warning" | "error" | "fatal"
//   "message"     the message of a message event
//   "error"       {"domain", "code", "description"} of a captured error
//   "crash"       {"signal": number, "name": "SIGSEGV" ...} of a fatal signal
//   "session"     {"id", "started", "duration" (seconds), "status": "exited" | "crashed" | "abnormal"}
//   "release", "environment", "platform"
//   "user"        {"id": the anonymous identifier}; nothing else about the person or the machine
//   "contexts"    the named contexts of the scope, each an object
//   "breadcrumbs" [{"timestamp", "level", "category", "message", "data"?}], oldest first
//   "session_id"  the session the report belongs to, when one runs
struct ReportDocument {
    struct Crash {
        int signal = 0;
    };
    struct Session {
        QString id;
        QDateTime started;
        double durationSeconds = 0;
        QString status;
    };

    QString eventID;
    QDateTime timestamp;
    ReportLevel level = ReportLevel::error;
    std::optional<QString> message;
    std::optional<ReportedError> error;
    std::optional<Crash> crash;
    std::optional<Session> session;
    QString releaseName;
    QString environment;
    ReportingScope scope;
    std::vector<Breadcrumb> breadcrumbs;
    QString sessionID;

    QJsonObject toJson() const;
    QByteArray toBytes() const;
    // Reads back what toJson wrote; a document without an event id or timestamp reads as none.
    static std::optional<ReportDocument> fromJson(const QJsonObject& object);

    static QString newEventID();
};
