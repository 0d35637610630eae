#include "model/images/ImageFile.h"

#include <QFile>

#include <filesystem>

bool isRegularFile(const QString& path)
{
    std::error_code error;
    return !path.isEmpty() && std::filesystem::is_regular_file(QFile::encodeName(path).toStdString(), error);
}

QImage readImageFile(const QString& path)
{
    return isRegularFile(path) ? QImage(path) : QImage();
}
