/*
 * Imports a dropped file into the panel store. A package goes to importPanelPackage; otherwise the
 * file is read through readInBackground, and its shape decides whether a whole array or a single
 * panel is appended. The store is touched only once the read has come back without an error. Both
 * append paths then keep one order: panels in, selection set, working buttons reloaded while
 * editing, and save last, so that the saved state includes the new selection.
 */
#include "exchange/PanelImporter.h"

#include "exchange/ImportReader.h"
#include "model/reporting/ErrorReporting.h"
#include "store/PanelsStore.h"

ImportResult PanelImporter::importPanelFile(const QString& path, const std::optional<QString>& title)
{
    if (isPackage(path)) {
        const ImportResult package = importPanelPackage(path);
        // The id of a package's panel is dropped here, so a success carries an empty list
        // whichever way the file was read. `title` is not applied to a package.
        return package.ok() ? ImportResult::added({}) : package;
    }
    DecodedImport read
        = readInBackground([path](ImportedPanelIDs& ids) { return ImportReader::readDroppedFile(path, ids); });
    if (read.error)
        return ImportResult::failed(*read.error);
    if (read.shape == DecodedImport::Shape::array)
        appendDroppedArray(std::move(read.panels));
    else
        appendDroppedPanel(std::move(read.panels.first()), title);
    return ImportResult::added({});
}

// The panels have their fresh ids and their pictures written.
void PanelImporter::appendDroppedArray(QList<PanelDefinition> panels)
{
    // Taken before the loop below moves the panels out; the list must not be empty.
    const QString firstTitle = panels.first().title;
    const qsizetype count = panels.size();
    QList<PanelDefinition> all = m_store.panels();
    all.reserve(all.size() + count);
    for (PanelDefinition& panel : panels)
        all.append(std::move(panel));
    m_store.setPanels(all);
    // Searched from the end, so an imported panel wins over an older one of the same title. Of
    // imported panels titled A, B, A the last A is selected.
    const auto selected = std::find_if(all.crbegin(), all.crend(),
                                       [&](const PanelDefinition& panel) { return panel.title == firstTitle; });
    m_store.setSelectedPanelID(selected == all.crend() ? std::nullopt : std::optional<QString>(selected->id));
    if (m_store.isEditing())
        m_store.reloadWorkingButtons();
    m_store.save();
    ErrorReporting::trackFeature(QStringLiteral("import_panels"), QVariantMap{{QStringLiteral("panel_count"), int(count)}});
}

void PanelImporter::appendDroppedPanel(PanelDefinition panel, const std::optional<QString>& title)
{
    if (title)
        panel.title = *title;
    // The id and the usage figures are copied first, because `panel` is moved away before they are
    // needed.
    const QString id = panel.id;
    const QVariantMap usage{{QStringLiteral("button_count"), int(panel.buttons.size())},
                            {QStringLiteral("panel_title"), panel.title}};
    appendPanel(std::move(panel));
    m_store.setSelectedPanelID(id);
    if (m_store.isEditing())
        m_store.reloadWorkingButtons();
    m_store.save();
    ErrorReporting::trackFeature(QStringLiteral("import_panel"), usage);
}
