/*
 * Fills an InsertionServices with the addresses of the caller's objects, which therefore have to
 * outlive its use.
 */
#include "RecordingServices.h"

#include "platform/identity/RecordingUserIdentity.h"
#include "platform/notifications/NotificationCenter.h"

InsertionServices recordingServices(Workspace& workspace, KeyboardEvents& keyboard, InputPermissions& permissions,
                                    Pasteboard& pasteboard, Clock& clock, SettingsManager& settings,
                                    ToastManager& toasts)
{
    InsertionServices services;
    services.workspace = &workspace;
    services.keyboard = &keyboard;
    services.permissions = &permissions;
    services.pasteboard = &pasteboard;
    services.clock = &clock;
    services.settings = &settings;
    services.toasts = &toasts;
    services.notifications = &NotificationCenter::shared();
    // Static because the returned services keep its address after this function ends; callers that
    // don't set an identity of their own share this one.
    static RecordingUserIdentity identity;
    services.identity = &identity;
    services.pause = [](std::chrono::microseconds) {};
    return services;
}
