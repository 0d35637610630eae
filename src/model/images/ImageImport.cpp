#include "model/images/ImageImport.h"

#include "model/images/ImageFile.h"
#include "model/text/UuidText.h"

#include "platform/files/AtomicFile.h"
#include "platform/paths/AppPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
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

    // Read whole and bounded, never waiting on a named pipe or a device; the copy appears whole
    // or not at all.
    const std::optional<QByteArray> bytes = readImageBytes(sourcePath);
    if (!bytes)
        return sourcePath;
    const QString prefix = uuidText(QUuid::createUuid()).left(8);
    const QString copyPath = QDir(*folder).filePath(prefix + QLatin1Char('-') + QFileInfo(sourcePath).fileName());
    // Another picture that happens to have the name is never replaced.
    const QFileInfo taken(copyPath);
    if (taken.exists() || taken.isSymLink() || !QDir().mkpath(*folder) || !AtomicFile::write(copyPath, *bytes))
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
