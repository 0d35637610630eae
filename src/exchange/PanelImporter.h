#pragma once

#include "exchange/ImportResult.h"
#include "model/document/PanelDefinition.h"

#include <QByteArray>
#include <QString>

#include <optional>

class PanelsStore;
class ToastManager;

// Turns panel files into new panels at the end of the store's list: packages (folders with
// a "panel.json" and their pictures), arrays of panels, single-panel files and loosely shaped
// panel JSON of other programs. An import only ever adds panels, and the store and the panels
// file change only once the whole file has been read; embedded pictures are written out
// into each panel's own image folder before it is added. Main thread.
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
    ImportResult importSinglePanel(const QByteArray& bytes, const std::optional<QString>& fallbackTitle);
    QString appendImportedPanel(PanelDefinition panel, const std::optional<QString>& fallbackTitle);
    // `wanted`, or `wanted` with "-2", "-3", … when a panel has that id already.
    QString uniquePanelID(const QString& wanted) const;

    // A panel package: its pictures copied into "PanelImages/<id of its panel.json>", the
    // panel given fresh ids (PanelImporterPackage.cpp).
    ImportResult importPanelPackage(const QString& path);

    // A file dropped on the navigation bar: fresh ids always, exact keys only, the caller's
    // title for a single panel, and a usage breadcrumb (PanelImporterDropped.cpp).
    ImportResult importPanelFile(const QString& path, const std::optional<QString>& title);

    // A folder, or a name ending in ".vtppkg" or ".ivtppkg" in any letter case.
    static bool isPackage(const QString& path);

private:
    void appendPanel(PanelDefinition panel);
    void appendDroppedArray(QList<PanelDefinition> panels);
    void appendDroppedPanel(PanelDefinition panel, const std::optional<QString>& title);
    static QString uniqueID(const QString& wanted, const QList<PanelDefinition>& panels);
    static void giveFreshIDs(PanelDefinition& panel);

    PanelsStore& m_store;
    ToastManager& m_toasts;
};
