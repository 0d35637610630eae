#pragma once

class BackupManager;
class Clock;
class SettingsManager;
class ToastManager;
class UserDefaults;

// What the panel store works with. The program's own services by default; tests hand in a
// private defaults file, a manual clock and their own managers.
struct StoreServices {
    Clock& clock;
    UserDefaults& defaults;
    SettingsManager& settings;
    BackupManager& backups;
    ToastManager& toasts;

    static StoreServices program();
};
