/*
 * Builds the program's folder paths from Qt's standard locations without creating them.
 * firstLocation() turns Qt's empty answer into an empty optional, so the choices chain: the data
 * folder first, then Documents, then home for callers that need a path in any case. The settings
 * folder has a fallback of its own.
 */
#include "platform/paths/AppPaths.h"

#include <QDir>
#include <QStandardPaths>

namespace {

const QString vantrelFolderName = QStringLiteral("Vantrel");

std::optional<QString> firstLocation(QStandardPaths::StandardLocation location)
{
    const QString path = QStandardPaths::writableLocation(location);
    if (path.isEmpty())
        return std::nullopt;
    return QDir::cleanPath(path);
}

} // namespace

namespace AppPaths {

std::optional<QString> applicationSupportDirectory()
{
    return firstLocation(QStandardPaths::GenericDataLocation);
}

std::optional<QString> documentsDirectory()
{
    return firstLocation(QStandardPaths::DocumentsLocation);
}

std::optional<QString> vantrelDirectory()
{
    if (auto support = applicationSupportDirectory())
        return QDir(*support).filePath(vantrelFolderName);
    if (auto documents = documentsDirectory())
        return QDir(*documents).filePath(vantrelFolderName);
    return std::nullopt;
}

QString vantrelDirectoryOrHome()
{
    return vantrelDirectory().value_or(QDir::home().filePath(vantrelFolderName));
}

QString configDirectory()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // With no config location and a home of /home/u this gives /home/u/.config/Vantrel.
    return QDir(base.isEmpty() ? QDir::homePath() + QStringLiteral("/.config") : base).filePath(vantrelFolderName);
}

} // namespace AppPaths
