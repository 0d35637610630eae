#pragma once

#include <QString>
#include <QStringView>

// A file name made from a title is made from the title's start: a title may be megabytes long,
// and a folder holds names of at most 255 bytes. Only that start is read, so the cost does not
// grow with the title.
namespace FileNameStart {

inline constexpr qsizetype maximumBytes = 255;

// The longest start of `title` that, followed by `ending`, takes at most maximumBytes in UTF-8;
// it ends where a character ends, never inside one.
QString of(QStringView title, QStringView ending);

} // namespace FileNameStart
