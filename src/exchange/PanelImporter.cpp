#include "exchange/PanelImporter.h"

#include "exchange/ImageLocalizer.h"
#include "exchange/ImportFiles.h"
#include "exchange/ImportedPanel.h"
#include "exchange/PanelFileDecoder.h"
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
    QString error;
    const std::optional<QByteArray> bytes = ImportFiles::read(path, ImportFiles::maximumFileSize, &error);
    if (!bytes)
        return ImportResult::failed(error);
    const QString fallbackTitle = QFileInfo(path).completeBaseName();
    if (!PanelFileDecoder::beginsWithBracket(*bytes))
        return importSinglePanel(*bytes, fallbackTitle);
    ImportResult result = importPanelArray(*bytes);
    if (result.ok() && result.panelIDs().isEmpty())
        return ImportResult::added({uuidText(QUuid::createUuid())});
    return result;
}

ImportResult PanelImporter::importPanelArray(const QByteArray& bytes)
{
    std::optional<QList<PanelDefinition>> panels = PanelFileDecoder::decodeArray(bytes);
    if (!panels)
        return ImportResult::failed(unrecognizedFormat);
    QList<PanelDefinition> all = m_store.panels();
    QStringList ids;
    for (PanelDefinition& panel : *panels) {
        panel.id = uniqueID(panel.id, all);
        ImageLocalizer::localizeImages(panel);
        ids << panel.id;
        all.append(std::move(panel));
    }
    m_store.setPanels(all);
    if (!ids.isEmpty())
        m_store.setSelectedPanelID(ids.first());
    m_store.save();
    return ImportResult::added(ids);
}

ImportResult PanelImporter::importSinglePanel(const QByteArray& bytes, const std::optional<QString>& fallbackTitle)
{
    std::optional<PanelDefinition> panel = PanelFileDecoder::decodeSingle(bytes, fallbackTitle);
    if (!panel)
        return ImportResult::failed(unrecognizedFormat);
    return ImportResult::added({appendImportedPanel(std::move(*panel), fallbackTitle)});
}

QString PanelImporter::appendImportedPanel(PanelDefinition panel, const std::optional<QString>& fallbackTitle)
{
    if (trimmedWhitespaceAndNewlines(panel.title).isEmpty())
        panel.title = fallbackTitle && !fallbackTitle->isEmpty() ? *fallbackTitle : ImportedPanel::defaultTitle;
    panel.id = uniquePanelID(panel.id);
    ImageLocalizer::localizeImages(panel);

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
    return uniqueID(wanted, m_store.panels());
}

QString PanelImporter::uniqueID(const QString& wanted, const QList<PanelDefinition>& panels)
{
    const auto taken = [&panels](const QString& id) {
        return std::any_of(panels.begin(), panels.end(), [&](const PanelDefinition& panel) { return panel.id == id; });
    };
    if (!taken(wanted))
        return wanted;
    for (qint64 number = 2;; ++number) {
        const QString candidate = wanted + QLatin1Char('-') + QString::number(number);
        if (!taken(candidate))
            return candidate;
    }
}

void PanelImporter::appendPanel(PanelDefinition panel)
{
    QList<PanelDefinition> panels = m_store.panels();
    panels.append(std::move(panel));
    m_store.setPanels(panels);
}

void PanelImporter::giveFreshIDs(PanelDefinition& panel)
{
    panel.id = uuidText(QUuid::createUuid());
    for (PanelButton& button : panel.buttons)
        button.id = QUuid::createUuid();
}
