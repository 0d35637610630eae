#pragma once

#include <QString>

// The two trims the program distinguishes. Qt's trimmed() takes a third set (it also strips
// line breaks and some control characters), so nothing here uses it.

// Tab and the space separators (Unicode category Zs), not line breaks.
bool isWhitespace(QChar character);
// The above plus the line and paragraph separators, LF, VT, FF, CR and NEL.
bool isWhitespaceOrNewline(QChar character);

QString trimmedWhitespace(const QString& text);
QString trimmedWhitespaceAndNewlines(const QString& text);
// The same as a view into `text`, which a text of any length gives without a copy.
QStringView trimmedWhitespaceAndNewlinesView(QStringView text);
// Whether trimmedWhitespaceAndNewlines(text) is empty, without copying a text of any length.
bool isBlank(const QString& text);
