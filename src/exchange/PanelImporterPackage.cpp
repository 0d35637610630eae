#include "exchange/PanelImporter.h"

#include "exchange/PackageReader.h"
#include "model/toasts/ToastManager.h"
#include "store/PanelsStore.h"

ImportResult PanelImporter::importPanelPackage(const QString& path)
{
    DecodedImport read = readInBackground([path](ImportedPanelIDs& ids) { return PackageReader::read(path, ids); });
    if (read.error)
        return ImportResult::failed(*read.error);
    PanelDefinition panel = std::move(read.panels.first());
    // A fresh id, with a folder of its own: no panel can have taken it since.
    const QString id = panel.id;
    const QString title = panel.title;
    appendPanel(std::move(panel));
    m_store.setSelectedPanelID(id);
    m_store.save();
    m_toasts.show(QStringLiteral("Imported '") + title + QStringLiteral("' with images"), Toast::Style::success, 3.0);
    return ImportResult::added({id});
}
