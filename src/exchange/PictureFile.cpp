#include "exchange/PictureFile.h"

#include "exchange/ImportFiles.h"

#include <QBuffer>
#include <QImageReader>

namespace PictureFile {

namespace {

// Decoded whole, not only recognised by its first bytes: a few lines of text can pass for the
// header of an image format written in text.
bool decodesAsImage(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return !reader.read().isNull();
}

} // namespace

std::optional<QByteArray> read(const QString& path)
{
    QString error;
    std::optional<QByteArray> bytes = ImportFiles::read(path, ImportFiles::maximumImageSize, &error);
    if (!bytes || !decodesAsImage(*bytes))
        return std::nullopt;
    return bytes;
}

} // namespace PictureFile
