#include "exchange/PanelImageFolders.h"

#include "platform/paths/AppPaths.h"

#include <QDir>
#include <QFileInfo>

namespace PanelImageFolders {

namespace {

bool hasControlBreak(const QString& text)
{
    for (const QChar character : text) {
        if (character == QChar::Null || character == QLatin1Char('\n') || character == QLatin1Char('\r'))
            return true;
    }
    return false;
}

bool isPlainComponent(const QString& component)
{
    return !component.isEmpty() && component != QLatin1String(".") && component != QLatin1String("..")
        && !hasControlBreak(component);
}

} // namespace

std::optional<QString> panelImagesDirectory()
{
    const std::optional<QString> support = AppPaths::applicationSupportDirectory();
    if (!support)
        return std::nullopt;
    return QDir(*support).filePath(QStringLiteral("Vantrel/PanelImages"));
}

std::optional<QString> folderForPanel(const QString& panelImages, const QString& panelID)
{
    const QStringList components = panelID.split(QLatin1Char('/'));
    for (const QString& component : components) {
        if (!isPlainComponent(component))
            return std::nullopt;
    }
    return panelImages + QLatin1Char('/') + panelID;
}

NewFolder makeNewFolder(const QString& panelImages, const QString& panelID)
{
    const std::optional<QString> folder = folderForPanel(panelImages, panelID);
    if (!folder)
        return NewFolder::impossible;
    const QFileInfo existing(*folder);
    if (existing.exists() || existing.isSymLink())
        return NewFolder::taken;
    QDir().mkpath(existing.path());
    // mkdir() rather than mkpath(): it fails when another import made the folder meanwhile.
    if (QDir().mkdir(*folder))
        return NewFolder::made;
    return QFileInfo::exists(*folder) ? NewFolder::taken : NewFolder::impossible;
}

bool isPlainFileName(const QString& name)
{
    return isPlainComponent(name) && !name.contains(QLatin1Char('/'));
}

} // namespace PanelImageFolders
