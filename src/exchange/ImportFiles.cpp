#include "exchange/ImportFiles.h"

#include "store/PanelsFile.h"

#include <QFileInfo>

namespace ImportFiles {

namespace {

// Names the file by its name only.
QString readError(const QString& path, const QString& reason)
{
    return QStringLiteral("The file \u201C%1\u201D couldn\u2019t be read: %2.").arg(QFileInfo(path).fileName(), reason);
}

} // namespace

std::optional<QByteArray> read(const QString& path, qint64 maximumSize, QString* error)
{
    const QFileInfo info(path);
    if (info.isFile() && info.size() > maximumSize) {
        *error = readError(path, QStringLiteral("it is too large"));
        return std::nullopt;
    }
    PanelsFile::Bytes file = PanelsFile::readBytes(path);
    switch (file.kind) {
    case PanelsFile::Bytes::Kind::missing:
        *error = readError(path, QStringLiteral("it does not exist"));
        return std::nullopt;
    case PanelsFile::Bytes::Kind::unreadable:
        *error = readError(path, file.error);
        return std::nullopt;
    case PanelsFile::Bytes::Kind::read:
        break;
    }
    // The file may have grown between the look at its size and the read.
    if (file.bytes.size() > maximumSize) {
        *error = readError(path, QStringLiteral("it is too large"));
        return std::nullopt;
    }
    return std::move(file.bytes);
}

} // namespace ImportFiles
