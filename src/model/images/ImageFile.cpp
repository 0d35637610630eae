#include "model/images/ImageFile.h"

#include "platform/files/RegularFile.h"

std::optional<QByteArray> readImageBytes(const QString& path)
{
    if (path.isEmpty())
        return std::nullopt;
    RegularFile::Contents file = RegularFile::read(path, maximumImageFileBytes);
    if (file.status != RegularFile::Status::read)
        return std::nullopt;
    return std::move(file.bytes);
}

QImage readImageFile(const QString& path)
{
    const std::optional<QByteArray> bytes = readImageBytes(path);
    return bytes ? QImage::fromData(*bytes) : QImage();
}
