/*
 * Gathers the process-wide service objects into one struct for the insertion code. The struct
 * holds plain pointers and deletes nothing, so its copies share the same services.
 */
#include "insertion/InsertionServices.h"

#include "model/settings/SettingsManager.h"
#include "model/toasts/ToastManager.h"
#include "platform/clock/Clock.h"
#include "platform/identity/UserIdentity.h"
#include "platform/keyboard/KeyboardEvents.h"
#include "platform/notifications/NotificationCenter.h"
#include "platform/pasteboard/Pasteboard.h"
#include "platform/permissions/InputPermissions.h"
#include "platform/workspace/Workspace.h"

#include <thread>

InsertionServices InsertionServices::system()
{
    InsertionServices services;
    services.workspace = &Workspace::system();
    services.keyboard = &KeyboardEvents::system();
    services.permissions = &InputPermissions::system();
    services.pasteboard = &Pasteboard::system();
    services.clock = &Clock::system();
    services.settings = &SettingsManager::shared();
    services.toasts = &ToastManager::shared();
    services.notifications = &NotificationCenter::shared();
    services.identity = &UserIdentity::system();
    // Sleeps on whichever thread calls it, for at least the given time, so a call on the main
    // thread would freeze the interface.
    services.pause = [](std::chrono::microseconds duration) { std::this_thread::sleep_for(duration); };
    return services;
}
