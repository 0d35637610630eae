#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>

// Pictures are read only from regular files of bounded size: opening a named pipe blocks until
// a writer comes, and a device such as /dev/zero never ends, either of which would hang the
// caller or fill the memory.

// Far beyond any photograph or screenshot, well short of straining the memory.
constexpr qint64 maximumImageFileBytes = 64LL * 1024 * 1024;

// The whole file when it is a regular file of at most maximumImageFileBytes; none for anything
// else, which is never opened (or, when it took a checked file's place, never waited on).
std::optional<QByteArray> readImageBytes(const QString& path);

// The picture in such a file, or a null image. The format is found from the content, so a
// picture under another format's name still reads.
QImage readImageFile(const QString& path);
