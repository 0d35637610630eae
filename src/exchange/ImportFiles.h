#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Reads the files an import is given, and the pictures an export embeds. A file may be a pipe,
// a device, a folder, a link to one of those or far too large; each is refused without being
// waited on or read, with a description to show. Safe away from the main thread.
namespace ImportFiles {

// The largest panel file, package "panel.json" or manifest taken: room for a panel with
// dozens of embedded pictures, far below what would strain memory.
constexpr qint64 maximumFileSize = 100LL * 1024 * 1024;
// The largest picture a package may bring, and how many it may bring.
constexpr qint64 maximumImageSize = 64LL * 1024 * 1024;
constexpr qsizetype maximumImageCount = 2000;

// The whole content of a regular file of at most `maximumSize` bytes, or why not in `error`.
std::optional<QByteArray> read(const QString& path, qint64 maximumSize, QString* error);

} // namespace ImportFiles
