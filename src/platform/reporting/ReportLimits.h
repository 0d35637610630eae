#pragma once

#include <QString>

// The bounds that keep reports small and the outbox from growing without end.
namespace ReportLimits {

inline constexpr int maximumReports = 100;
inline constexpr qint64 maximumOutboxBytes = 5 * 1024 * 1024;
// Characters kept of one message, description or breadcrumb and context value.
inline constexpr int maximumValueLength = 1024;

// The text cut to maximumValueLength characters, ending in "…" when it was longer.
QString cut(const QString& text);

} // namespace ReportLimits
