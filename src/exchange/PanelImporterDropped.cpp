#include "exchange/PanelImporter.h"

#include "exchange/ImageLocalizer.h"
#include "exchange/ImportFiles.h"
#include "model/document/JsonText.h"
#include "model/document/PanelListCodec.h"
#include "model/reporting/ErrorReporting.h"
#include "store/PanelsStore.h"

ImportResult PanelImporter::importPanelFile(const QString& path, const std::optional<QString>& title)
{
    if (isPackage(path)) {
        const ImportResult package = importPanelPackage(path);
        return package.ok() ? ImportResult::added({}) : package;
    }
    QString error;
    const std::optional<QByteArray> bytes = ImportFiles::read(path, ImportFiles::maximumFileSize, &error);
    if (!bytes)
        return ImportResult::failed(error);

    JsonResult<QList<PanelDefinition>> array = PanelListCodec::decode(*bytes);
    if (array.ok() && !array.value().isEmpty()) {
        appendDroppedArray(std::move(array).value());
        return ImportResult::added({});
    }
    const JsonResult<QJsonValue> parsed = JsonText::parse(*bytes);
    if (!parsed.ok())
        return ImportResult::failed(parsed.error().description());
    JsonResult<PanelDefinition> panel = PanelDefinition::fromJson(parsed.value());
    if (!panel.ok())
        return ImportResult::failed(panel.error().description());
    appendDroppedPanel(std::move(panel).value(), title);
    return ImportResult::added({});
}

void PanelImporter::appendDroppedArray(QList<PanelDefinition> panels)
{
    const QString firstTitle = panels.first().title;
    QList<PanelDefinition> all = m_store.panels();
    for (PanelDefinition& panel : panels) {
        giveFreshIDs(panel);
        ImageLocalizer::localizeImages(panel);
        all.append(std::move(panel));
    }
    m_store.setPanels(all);
    const auto selected = std::find_if(all.crbegin(), all.crend(),
                                       [&](const PanelDefinition& panel) { return panel.title == firstTitle; });
    m_store.setSelectedPanelID(selected == all.crend() ? std::nullopt : std::optional<QString>(selected->id));
    if (m_store.isEditing())
        m_store.reloadWorkingButtons();
    m_store.save();
    ErrorReporting::trackFeature(QStringLiteral("import_panels"), QVariantMap{{QStringLiteral("panel_count"), int(panels.size())}});
}

void PanelImporter::appendDroppedPanel(PanelDefinition panel, const std::optional<QString>& title)
{
    giveFreshIDs(panel);
    if (title)
        panel.title = *title;
    ImageLocalizer::localizeImages(panel);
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
