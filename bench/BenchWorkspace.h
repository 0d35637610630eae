#pragma once

#include "model/document/PanelDefinition.h"
#include "model/settings/SettingsManager.h"
#include "model/toasts/ToastManager.h"
#include "platform/clock/Clock.h"
#include "platform/defaults/UserDefaults.h"
#include "store/BackupManager.h"
#include "store/PanelsStore.h"

#include <QList>
#include <QTemporaryDir>

// `count` panels of `buttons` buttons each with realistic texts, as a busy clinic's panels file holds.
QList<PanelDefinition> benchPanels(int count, int buttons = 50);

// The store and its services in a throw-away home, with automatic snapshots off and the launch
// load done, so saves write.
struct BenchWorkspace {
    BenchWorkspace();

    QTemporaryDir home;
    UserDefaults defaults{home.filePath(QStringLiteral("defaults.json"))};
    SettingsManager settings{defaults};
    BackupManager backups{settings, Clock::system()};
    ToastManager toasts{Clock::system(), NotificationCenter::shared()};
    PanelsStore store{StoreServices{Clock::system(), defaults, settings, backups, toasts}};
};
