#pragma once

#include <QImage>
#include <QString>

// Pictures are read only from regular files: opening a named pipe blocks until a writer comes,
// and a device such as /dev/zero never ends, either of which would hang the caller.

// Whether the path names a regular file, following links; false for anything that cannot be read.
bool isRegularFile(const QString& path);

// The picture in a regular file, or a null image; anything else is never opened.
QImage readImageFile(const QString& path);
