/*
 * Maps report levels to their stored names and back. The reverse lookup goes through
 * reportLevelName, so the spelling lives in one place.
 */
#include "platform/reporting/ReportLevel.h"

QString reportLevelName(ReportLevel level)
{
    switch (level) {
    case ReportLevel::debug:
        return QStringLiteral("debug");
    case ReportLevel::info:
        return QStringLiteral("info");
    case ReportLevel::warning:
        return QStringLiteral("warning");
    case ReportLevel::error:
        return QStringLiteral("error");
    case ReportLevel::fatal:
        return QStringLiteral("fatal");
    }
    // Reached only by a value outside the enumeration, such as one made by a cast.
    return QStringLiteral("info");
}

std::optional<ReportLevel> reportLevelFromName(const QString& name)
{
    // The comparison is exact and case-sensitive: "warning" is found, "Warning" gives nullopt. A
    // new level must be added to this list too.
    for (ReportLevel level : {ReportLevel::debug, ReportLevel::info, ReportLevel::warning, ReportLevel::error,
                              ReportLevel::fatal}) {
        if (reportLevelName(level) == name)
            return level;
    }
    return std::nullopt;
}
