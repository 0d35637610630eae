#include "RecordingServices.h"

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
    services.pause = [](std::chrono::microseconds) {};
    return services;
}
