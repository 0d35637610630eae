#include "exchange/PanelImporter.h"

#include "exchange/BackgroundWork.h"
#include "exchange/ImportReader.h"
#include "exchange/ImportedPanel.h"
#include "exchange/ImportedPanelIDs.h"
#include "exchange/PanelImageFolders.h"
#include "model/text/Trimming.h"
#include "model/text/UuidText.h"
#include "store/PanelsStore.h"

#include <QFileInfo>

const QString PanelImporter::unrecognizedFormat = QStringLiteral("This file doesn't look like a Vantrel panel export.");

PanelImporter::PanelImporter(PanelsStore& store, ToastManager& toasts)
    : m_store(store)
    , m_toasts(toasts)
{
}

bool PanelImporter::isPackage(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("vtppkg") || suffix == QLatin1String("ivtppkg") || QFileInfo(path).isDir();
}

ImportResult PanelImporter::importPanel(const QString& path)
{
    if (isPackage(path))
        return importPanelPackage(path);
    DecodedImport read
        = readInBackground([path](ImportedPanelIDs& ids) { return ImportReader::readChosenFile(path, ids); });
    if (read.error)
        return ImportResult::failed(*read.error);
    if (read.shape == DecodedImport::Shape::single)
        return ImportResult::added({appendImportedPanel(std::move(read.panels.first()), QFileInfo(path).completeBaseName())});
    ImportResult result = appendArray(std::move(read.panels));
    if (result.panelIDs().isEmpty())
        return ImportResult::added({uuidText(QUuid::createUuid())});
    return result;
}

ImportResult PanelImporter::importPanelArray(const QByteArray& bytes)
{
    DecodedImport read
        = readInBackground([bytes](ImportedPanelIDs& ids) { return ImportReader::readArray(bytes, ids); });
    if (read.error)
        return ImportResult::failed(*read.error);
    return appendArray(std::move(read.panels));
}

ImportResult PanelImporter::appendArray(QList<PanelDefinition> panels)
{
    // The store may have changed while the file was read: an id taken since is made unique
    // again, and the panel's pictures stay in the folder made for them.
    ImportedPanelIDs taken(panelIDs(), std::nullopt);
    QList<PanelDefinition> all = m_store.panels();
    all.reserve(all.size() + panels.size());
    QStringList ids;
    for (PanelDefinition& panel : panels) {
        panel.id = taken.unique(panel.id, false);
        ids << panel.id;
        all.append(std::move(panel));
    }
    m_store.setPanels(all);
    if (!ids.isEmpty())
        m_store.setSelectedPanelID(ids.first());
    m_store.save();
    return ImportResult::added(ids);
}

// The panel's id was chosen and its pictures written as it was read.
QString PanelImporter::appendImportedPanel(PanelDefinition panel, const std::optional<QString>& fallbackTitle)
{
    if (isBlank(panel.title))
        panel.title = fallbackTitle && !fallbackTitle->isEmpty() ? *fallbackTitle : ImportedPanel::defaultTitle;
    panel.id = uniquePanelID(panel.id);

    // Outside edit mode the change of panel does not fold the working copy into the panel
    // that was selected before.
    const bool wasEditing = m_store.isEditing();
    if (wasEditing)
        m_store.setEditing(false);
    const QString id = panel.id;
    appendPanel(std::move(panel));
    m_store.setSelectedPanelID(id);
    m_store.save();
    if (wasEditing) {
        m_store.setEditing(true);
        m_store.reloadWorkingButtons();
    } else {
        m_store.setSelection({});
    }
    return id;
}

QString PanelImporter::uniquePanelID(const QString& wanted) const
{
    return ImportedPanelIDs(panelIDs(), std::nullopt).unique(wanted, false);
}

DecodedImport PanelImporter::readInBackground(std::function<DecodedImport(ImportedPanelIDs&)> read) const
{
    ImportedPanelIDs ids(panelIDs(), PanelImageFolders::panelImagesDirectory());
    return BackgroundWork::run([read = std::move(read), ids = std::move(ids)]() mutable { return read(ids); });
}

QSet<QString> PanelImporter::panelIDs() const
{
    QSet<QString> ids;
    ids.reserve(m_store.panels().size());
    for (const PanelDefinition& panel : m_store.panels())
        ids.insert(panel.id);
    return ids;
}

void PanelImporter::appendPanel(PanelDefinition panel)
{
    QList<PanelDefinition> panels = m_store.panels();
    panels.append(std::move(panel));
    m_store.setPanels(panels);
}
