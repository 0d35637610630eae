#pragma once

#include <QString>

// The number of characters as a reader sees them: extended grapheme clusters, so a letter
// with its combining marks or an emoji with its modifiers counts once.
qsizetype graphemeCount(const QString& text);

// Whether `text` holds more than `count` such characters; only that many are walked.
bool hasMoreGraphemesThan(const QString& text, qsizetype count);

// The first `count` characters as a reader sees them (whole grapheme clusters).
QString leadingGraphemes(const QString& text, qsizetype count);
