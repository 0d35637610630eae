#pragma once

#include <QString>

#include <functional>
#include <optional>

class BackupManager;
class Clock;
class PanelsStore;
struct StoreServices;
class QWidget;
class SettingsManager;
class Updater;
class UserDefaults;
class Workspace;

// What the settings window works with. The program's own services in the program; tests hand
// in a sandboxed store and settings, a manual clock, a recording workspace and a folder
// chooser that answers at once.
struct SettingsServices {
    // Shows a chooser of one folder; none when it was cancelled or failed.
    using FolderChooser = std::function<std::optional<QString>(QWidget* parent, const QString& title)>;

    SettingsManager& settings;
    PanelsStore& store;
    BackupManager& backups;
    UserDefaults& defaults;
    Clock& clock;
    Workspace& workspace;
    FolderChooser chooseFolder;
    // The maker's website as built in, the one "Visit Website" opens; the panel library page
    // lives under it. May be empty.
    QString websiteAddress;
    // The program's version, without build number; empty when unknown.
    QString version;
    // None when no updater runs.
    Updater* updater = nullptr;

    // The program's own, for the store it runs on.
    static SettingsServices program(PanelsStore& store, const StoreServices& storeServices);
    // The platform's folder chooser.
    static std::optional<QString> systemFolderChooser(QWidget* parent, const QString& title);
};
