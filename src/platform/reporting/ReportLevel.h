/*
 * Declares the report severities and their conversion to and from text.
 */
#pragma once

#include <QString>

#include <optional>

enum class ReportLevel { debug, info, warning, error, fatal };

QString reportLevelName(ReportLevel level);
std::optional<ReportLevel> reportLevelFromName(const QString& name);
