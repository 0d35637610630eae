#pragma once

#include "platform/reporting/Breadcrumb.h"
#include "platform/reporting/ReportedError.h"
#include "platform/reporting/ReportingOptions.h"
#include "platform/reporting/ReportingScope.h"

#include <QJsonObject>

#include <optional>
#include <vector>

// The one place that says what a stored or sent report holds:
//   "event_id"    32 lower-case hexadecimal digits
//   "timestamp"   ISO 8601 UTC with milliseconds
//   "kind"        "error" or "message"
//   "level"       "debug" | "info" | "warning" | "error" | "fatal"
//   "message"     the message of a message event
//   "error"       {"domain", "code", "description"} of a captured error
//   "release", "environment", "platform"
//   "user"        {"id": the anonymous identifier}
//   "contexts"    the named contexts of the scope, each an object
//   "breadcrumbs" [{"timestamp", "level", "category", "message", "data"?}], oldest first
//   "session_id"  the current session, when one runs
struct ReportDocument {
    QString eventID;
    QDateTime timestamp;
    ReportLevel level = ReportLevel::error;
    std::optional<QString> message;
    std::optional<ReportedError> error;
    QString releaseName;
    QString environment;
    ReportingScope scope;
    std::vector<Breadcrumb> breadcrumbs;
    QString sessionID;

    QJsonObject toJson() const;
};
