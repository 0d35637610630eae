/*
 * Gathers the real services and settings the updater runs on; limits not listed keep the defaults
 * of the struct.
 */
#include "app/updates/UpdaterServices.h"

#include "AppVersion.h"
#include "platform/defaults/UserDefaults.h"
#include "platform/network/NetworkModule.h"
#include "platform/workspace/Workspace.h"

#include <QStandardPaths>

UpdaterServices UpdaterServices::program(Clock& clock, UserDefaults& defaults)
{
    // The values follow the order of the struct's members. The feed address is read once, here, so
    // a later change of that setting does not reach the returned copy.
    return {clock,
            defaults,
            Workspace::system(),
            NetworkModule::program(),
            defaults.stringValue(QStringLiteral("app.updateFeedAddress")).trimmed(),
            QStringLiteral(VANTREL_VERSION_STRING),
            QStandardPaths::writableLocation(QStandardPaths::DownloadLocation)};
}
