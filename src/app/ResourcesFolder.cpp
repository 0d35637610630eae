#include "app/ResourcesFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

std::optional<QString> ResourcesFolder::location()
{
    return locationFor(QCoreApplication::applicationDirPath());
}

std::optional<QString> ResourcesFolder::locationFor(const QString& executableFolder)
{
    const QDir folder(executableFolder);
    for (const QString& candidate : {folder.filePath(QStringLiteral("resources")),
                                     folder.filePath(QStringLiteral("../share/vantrel"))}) {
        if (QFileInfo(candidate).isDir())
            return QDir::cleanPath(candidate);
    }
    return std::nullopt;
}
