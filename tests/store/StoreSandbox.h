#pragma once

#include "ReportingSandbox.h"
#include "TempHome.h"

#include "model/settings/SettingsManager.h"
#include "model/toasts/ToastManager.h"
#include "platform/clock/ManualClock.h"
#include "store/BackupManager.h"
#include "store/PanelsStore.h"

#include <QByteArray>
#include <QString>

// A store with everything it touches kept private to one test: a throw-away home (so the
// panels file and backups live in a temporary folder), its own defaults and settings, a clock
// the test moves by hand, and a recording error-reporting client.
class StoreSandbox {
public:
    StoreSandbox();

    // The panels file of this sandbox (inside the temporary home).
    QString panelsFile() const;
    QString backupsFolder() const;
    void writePanelsFile(const QByteArray& bytes) const;
    // The panels file holding `panels` as the program writes it.
    void writePanels(const QList<PanelDefinition>& panels) const;
    // The file once the saves asked for are written.
    QByteArray readPanelsFile();
    // The panels the file on disk holds once the saves asked for are written.
    QList<PanelDefinition> storedPanels();
    // Runs the launch load to its end and gives its outcome.
    PanelsStore::LoadOutcome load();
    // Names of the items in the "Snapshots" folder once the snapshots asked for are written, sorted.
    QStringList snapshotNames();

    TempHome home;
    ReportingSandbox reporting;
    ManualClock clock;
    SettingsManager settings{reporting.defaults};
    BackupManager backups{settings, clock};
    ToastManager toasts{clock, NotificationCenter::shared()};
    PanelsStore store{StoreServices{clock, reporting.defaults, settings, backups, toasts}};
};

// A panel with `buttons` plain buttons, for tests that only count or compare.
PanelDefinition samplePanel(const QString& title, int buttons = 1);
