#pragma once

#include <QStringView>

// Whether `needle` occurs in `text`, exactly (case-sensitive). Qt compares a text of more than
// one character one position at a time; this finds each occurrence of its first character with
// Qt's vectorised character search and compares only there, so a text of megabytes in which that
// character is rare is searched in a few milliseconds.
bool containsText(QStringView text, QStringView needle);
