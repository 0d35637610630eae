#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// A file a picture path names, taken only when it is a picture: an ordinary file of bounded
// size whose bytes decode as an image. A text, a document, a pipe or a device named by a path
// an imported panel carries never travels on as a picture. Safe away from the main thread.
namespace PictureFile {

std::optional<QByteArray> read(const QString& path);

} // namespace PictureFile
