#include "model/images/ImageImport.h"

#include "model/images/ImageFile.h"
#include "model/text/UuidText.h"

#include "platform/paths/AppPaths.h"

#include <QDir>
#include <QImageReader>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

std::optional<QString> importedImagesDirectory()
{
    const std::optional<QString> support = AppPaths::applicationSupportDirectory();
    if (!support)
        return std::nullopt;
    return QDir(*support).filePath(QStringLiteral("Vantrel/PanelImages/Imported"));
}

QString importImage(const QString& sourcePath)
{
    const std::optional<QString> folder = importedImagesDirectory();
    if (!folder)
        return sourcePath;
    // Cleaning drops "." and ".." without resolving links, so a path that only names a
    // sibling such as "PanelImagesOld" never counts as inside.
    const QString panelImages = QDir::cleanPath(QFileInfo(*folder).path()) + QLatin1Char('/');
    if (QDir::cleanPath(sourcePath).startsWith(panelImages))
        return sourcePath;

    // Copying opens the file, which must not hang on a named pipe or a device.
    if (!isRegularFile(sourcePath))
        return sourcePath;
    const QString prefix = uuidText(QUuid::createUuid()).left(8);
    const QString copyPath = QDir(*folder).filePath(prefix + QLatin1Char('-') + QFileInfo(sourcePath).fileName());
    if (!QDir().mkpath(*folder) || !QFile::copy(sourcePath, copyPath))
        return sourcePath;
    return copyPath;
}

QString imageFileNameFilter()
{
    QStringList patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    return QStringLiteral("Images (%1)").arg(patterns.join(QLatin1Char(' ')));
}
