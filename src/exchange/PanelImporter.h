#pragma once

#include "exchange/DecodedImport.h"
#include "exchange/ImportResult.h"
#include "model/document/PanelDefinition.h"

#include <QByteArray>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

class ImportedPanelIDs;
class PanelsStore;
class ToastManager;

// Turns panel files into new panels at the end of the store's list: packages (folders with
// a "panel.json" and their pictures), arrays of panels, single-panel files and loosely shaped
// panel JSON of other programs. An import only ever adds panels, and the store and the panels
// file change only once the whole file has been read. The files are read and decoded, and the
// pictures written into each new panel's own picture folder, on a thread of their own
// (ImportReader, PackageReader) while the main thread goes on turning; the store changes on the
// main thread. Called on the main thread.
class PanelImporter {
public:
    static const QString unrecognizedFormat;

    PanelImporter(PanelsStore& store, ToastManager& toasts);

    // The import of a chosen file: keeps the file's ids, made unique, and falls back to the
    // tolerant reader. Gives the first added panel's id (a fresh id naming no panel for an
    // empty array).
    ImportResult importPanel(const QString& path);
    // An array of panels, with snake-case keys accepted; all or nothing. Selects the first.
    ImportResult importPanelArray(const QByteArray& bytes);
    // `wanted`, or `wanted` with "-2", "-3", … when a panel has that id already.
    QString uniquePanelID(const QString& wanted) const;

    // A panel package: its pictures copied into the picture folder of the panel's new id, the
    // panel given fresh ids (PanelImporterPackage.cpp).
    ImportResult importPanelPackage(const QString& path);

    // A file dropped on the navigation bar: fresh ids always, exact keys only, the caller's
    // title for a single panel, and a usage breadcrumb (PanelImporterDropped.cpp).
    ImportResult importPanelFile(const QString& path, const std::optional<QString>& title);

    // A folder, or a name ending in ".vtppkg" or ".ivtppkg" in any letter case.
    static bool isPackage(const QString& path);

private:
    // Runs `read` away from the main thread, with the ids of the store's panels as they are
    // now taken.
    DecodedImport readInBackground(std::function<DecodedImport(ImportedPanelIDs&)> read) const;
    QString appendImportedPanel(PanelDefinition panel, const std::optional<QString>& fallbackTitle);
    ImportResult appendArray(QList<PanelDefinition> panels);
    void appendPanel(PanelDefinition panel);
    void appendDroppedArray(QList<PanelDefinition> panels);
    void appendDroppedPanel(PanelDefinition panel, const std::optional<QString>& title);
    QSet<QString> panelIDs() const;

    PanelsStore& m_store;
    ToastManager& m_toasts;
};
