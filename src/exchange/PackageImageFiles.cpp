#include "exchange/PackageImageFiles.h"

#include "exchange/ImportFiles.h"
#include "exchange/PanelImageFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace PackageImageFiles {

namespace {

QString tooMany()
{
    return QStringLiteral("Package holds more than %1 images").arg(ImportFiles::maximumImageCount);
}

QString tooLarge(const QString& relativePath)
{
    return QStringLiteral("Package image \u201C%1\u201D is larger than %2 MB")
        .arg(relativePath)
        .arg(ImportFiles::maximumImageSize / (1024 * 1024));
}

QString joined(const QString& folder, const QString& name)
{
    return folder.isEmpty() ? name : folder + QLatin1Char('/') + name;
}

// Copies one picture, read as every file of an import is.
std::optional<QString> copyImage(const Entry& file, const QString& copy)
{
    QString error;
    const std::optional<QByteArray> bytes = ImportFiles::read(file.sourcePath, ImportFiles::maximumImageSize, &error);
    if (!bytes)
        return error;
    QFile target(copy);
    if (target.open(QIODevice::WriteOnly | QIODevice::NewOnly) && target.write(*bytes) == bytes->size() && target.flush())
        return std::nullopt;
    const QString failure = QStringLiteral("Could not copy \u201C%1\u201D: %2").arg(file.relativePath, target.errorString());
    // What a full disk let through of this picture is no copy of it.
    if (target.isOpen())
        target.remove();
    return failure;
}

} // namespace

List list(const QString& imagesFolder)
{
    List images;
    qsizetype seen = 0;
    // Folder by folder, each listed once: the count stops a deep or wide tree early.
    QStringList folders{QString()};
    for (qsizetype next = 0; next < folders.size(); ++next) {
        const QString folder = folders.at(next);
        const QFileInfoList entries = QDir(joined(imagesFolder, folder))
                                          .entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        seen += entries.size();
        if (seen > ImportFiles::maximumImageCount)
            return {{}, tooMany()};
        for (const QFileInfo& entry : entries) {
            if (entry.isSymLink() || !PanelImageFolders::isPlainFileName(entry.fileName()))
                continue;
            const QString relativePath = joined(folder, entry.fileName());
            if (entry.isDir()) {
                folders << relativePath;
                images.entries << Entry{relativePath, entry.filePath(), true};
            } else if (entry.isFile()) {
                if (entry.size() > ImportFiles::maximumImageSize)
                    return {{}, tooLarge(relativePath)};
                images.entries << Entry{relativePath, entry.filePath(), false};
            }
        }
    }
    return images;
}

std::optional<QString> copy(const List& images, const QString& destination, PackageImages::PathMap& paths)
{
    for (const Entry& entry : images.entries) {
        const QString copy = destination + QLatin1Char('/') + entry.relativePath;
        if (entry.isFolder) {
            if (!QDir().mkdir(copy))
                return QStringLiteral("Could not copy the folder \u201C%1\u201D").arg(entry.relativePath);
        } else if (std::optional<QString> failure = copyImage(entry, copy)) {
            return failure;
        }
        paths.insert(QStringLiteral("images/") + entry.relativePath, copy);
    }
    return std::nullopt;
}

} // namespace PackageImageFiles
