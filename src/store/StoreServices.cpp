/*
 * Binds the struct's references to the program-wide services, owning none of them.
 */
#include "store/StoreServices.h"

#include "model/settings/SettingsManager.h"
#include "model/toasts/ToastManager.h"
#include "platform/clock/Clock.h"
#include "platform/defaults/UserDefaults.h"
#include "store/BackupManager.h"

StoreServices StoreServices::program()
{
    // The values must follow the order in which the members are declared.
    return {Clock::system(), UserDefaults::standard(), SettingsManager::shared(), BackupManager::shared(),
            ToastManager::shared()};
}
