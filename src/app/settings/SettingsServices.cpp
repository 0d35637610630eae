#include "app/settings/SettingsServices.h"

#include "AppVersion.h"
#include "MakerAddresses.h"
#include "app/updates/ProgramUpdater.h"
#include "platform/defaults/UserDefaults.h"
#include "platform/workspace/Workspace.h"
#include "store/StoreServices.h"

#include <QFileDialog>

SettingsServices SettingsServices::program(PanelsStore& store, const StoreServices& storeServices)
{
    return {storeServices.settings,
            store,
            storeServices.backups,
            storeServices.defaults,
            storeServices.clock,
            Workspace::system(),
            &SettingsServices::systemFolderChooser,
            QStringLiteral(VANTREL_WEBSITE),
            QStringLiteral(VANTREL_VERSION_STRING),
            &ProgramUpdater::shared()};
}

std::optional<QString> SettingsServices::systemFolderChooser(QWidget* parent, const QString& title)
{
    const QString folder = QFileDialog::getExistingDirectory(parent, title);
    if (folder.isEmpty())
        return std::nullopt;
    return folder;
}
