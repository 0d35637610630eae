#pragma once

#include "model/document/PanelDefinition.h"
#include "store/StoreServices.h"

#include <QList>
#include <QSet>
#include <QString>

class PanelsStore;
class Workspace;

// The File menu's commands on whole panels: all panels into one file, panels back from a
// backup or panel file, the selected panel as a template, and the backups folder in the file
// manager. Each says how it went in an alert and reports its failures. Main thread only.
class FileCommands {
public:
    FileCommands(PanelsStore& store, const StoreServices& services, Workspace& workspace);

    void exportAllPanels();
    void restorePanelFromBackup();
    void saveCurrentPanelAsTemplate();
    void revealBackupsFolder();

private:
    // "Vantrel_Panels_" and the local date of today as "yyyy-MM-dd", then ".vtp".
    QString proposedExportName() const;
    // The restored panels in order, each whose id is taken (by the store or by an earlier panel
    // of the same file) with a fresh one; button ids stay as they are.
    static QList<PanelDefinition> withFreeIDs(QList<PanelDefinition> panels, QSet<QString> taken);
    void writeExport(const QString& path);
    void restoreFrom(const QString& path);
    // Appends, selects the first restored panel and saves.
    void appendRestored(const QList<PanelDefinition>& restored);

    PanelsStore& m_store;
    StoreServices m_services;
    Workspace& m_workspace;
};
