#pragma once

#include <QString>

// A title, label or output from a file can be megabytes long, and laying out, measuring or eliding
// it whole holds the main thread for seconds in every view that shows it. No view shows more than
// a few thousand characters of one text, so views lay out this prefix; the data keeps the whole
// text, and saves, exports and inserts it whole.
namespace VisibleText {

// More than the widest screen shows on a line, and more than a wrapped label or a tooltip shows
// before it is cut.
inline constexpr qsizetype limit = 4096;

// The text itself when it is no longer than `maximum`, else its first `maximum` UTF-16 code units
// (one fewer where the last would split a surrogate pair) followed by "…".
QString of(const QString& text, qsizetype maximum = limit);
bool isCut(const QString& text, qsizetype maximum = limit);

} // namespace VisibleText
