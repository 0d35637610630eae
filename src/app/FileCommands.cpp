#include "app/FileCommands.h"

#include "library/TemplatesFolder.h"
#include "model/dates/CachedDateFormatter.h"
#include "model/document/JsonNode.h"
#include "model/document/JsonText.h"
#include "model/document/PanelListCodec.h"
#include "model/reporting/ErrorReporting.h"
#include "model/text/UuidText.h"
#include "platform/alert/Alert.h"
#include "platform/clock/Clock.h"
#include "platform/filedialog/FileDialog.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/RegularFile.h"
#include "platform/threads/AwaitWithoutInput.h"
#include "platform/workspace/Workspace.h"
#include "store/BackupManager.h"
#include "store/PanelsFile.h"
#include "store/PanelsStore.h"

#include <QFileInfo>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

namespace {

const QString panelFiles = QStringLiteral("Panel files (*.vtp *.ivtp *.json)");

void showAlert(Alert::Style style, const QString& message, const QString& text)
{
    Alert::run({message, text, style, {QStringLiteral("OK")}, {}});
}

void note(const QString& message, const QString& text)
{
    showAlert(Alert::Style::informational, message, text);
}

void report(const QString& description, QVariantMap context)
{
    ErrorReporting::reportFailure({QStringLiteral("Vantrel"), 1, description}, context);
}

// What a restorable file holds: one panel, or an array of them.
struct Restorable {
    QList<PanelDefinition> panels;
    bool single = false;
};

// What a read of a chosen file gives: the panels, or why there are none.
struct RestoreRead {
    std::optional<Restorable> restorable;
    QString failure;
};

// None when the bytes hold neither one panel nor an array of them.
std::optional<Restorable> decodeRestorable(const QByteArray& bytes)
{
    const JsonResult<QJsonValue> json = JsonText::parse(bytes);
    if (!json.ok())
        return std::nullopt;
    if (JsonResult<PanelDefinition> panel = PanelDefinition::fromJson(json.value()); panel.ok())
        return Restorable{{std::move(panel).value()}, true};
    if (!json.value().isArray())
        return std::nullopt;
    JsonResult<QList<PanelDefinition>> panels = PanelListCodec::decode(bytes);
    if (!panels.ok())
        return std::nullopt;
    return Restorable{std::move(panels).value(), false};
}

// Reads and decodes on whatever thread runs it.
RestoreRead readRestorable(const QString& path)
{
    const RegularFile::Contents file = RegularFile::read(path, PanelsFile::maximumSize);
    if (file.status != RegularFile::Status::read)
        return {std::nullopt, QStringLiteral("The file could not be read: ")
                                  + RegularFile::failureReason(path, file, PanelsFile::maximumSize)};
    std::optional<Restorable> restorable = decodeRestorable(file.bytes);
    if (!restorable)
        return {std::nullopt, QStringLiteral("Invalid backup file format")};
    return {std::move(restorable), {}};
}

} // namespace

FileCommands::FileCommands(PanelsStore& store, const StoreServices& services, Workspace& workspace)
    : m_store(store), m_services(services), m_workspace(workspace)
{
}

QString FileCommands::proposedExportName() const
{
    const auto date = CachedDateFormatter::Format::withPattern(QStringLiteral("yyyy-MM-dd"));
    const QString today = CachedDateFormatter::formatter(date)->string(m_services.clock.now());
    return QStringLiteral("Vantrel_Panels_") + today + QStringLiteral(".vtp");
}

void FileCommands::exportAllPanels()
{
    FileDialog::Request request;
    request.mode = FileDialog::Mode::save;
    request.title = QStringLiteral("Export all panels to a single file");
    request.proposedName = proposedExportName();
    request.defaultSuffix = QStringLiteral("vtp");
    request.nameFilters = {QStringLiteral("Vantrel panels (*.vtp)")};
    request.allowsCreatingFolders = true;
    const FileDialog::Outcome outcome = FileDialog::run(request);
    if (!outcome.locations.isEmpty())
        writeExport(outcome.locations.first());
}

// The stored panels: in edit mode, changes not yet committed are not in the file. Written whole
// or not at all, so a full disk leaves no half file behind.
void FileCommands::writeExport(const QString& path)
{
    const QList<PanelDefinition> panels = m_store.panels();
    const JsonResult<QByteArray> text = PanelListCodec::encode(panels, {.indented = true, .escapeSlashes = true});
    QString error;
    if (text.ok() && AtomicFile::write(path, text.value(), &error)) {
        ErrorReporting::trackFeature(QStringLiteral("export_all_panels"),
                                     QVariantMap{{QStringLiteral("panel_count"), panels.size()}});
        note(QStringLiteral("Export Successful"), QStringLiteral("Panels exported to:\n") + path);
        return;
    }
    const QString description = text.ok() ? error : text.error().description();
    report(description, {{QStringLiteral("action"), QStringLiteral("export_all_panels")}});
    showAlert(Alert::Style::critical, QStringLiteral("Export Failed"), description);
}

void FileCommands::restorePanelFromBackup()
{
    FileDialog::Request request;
    request.mode = FileDialog::Mode::open;
    request.title = QStringLiteral("Select a panel file to restore (.vtp, .ivtp, or .json)");
    request.nameFilters = {panelFiles};
    request.directory = m_services.backups.backupsDirectory().value_or(QString());
    const FileDialog::Outcome outcome = FileDialog::run(request);
    if (!outcome.locations.isEmpty())
        restoreFrom(outcome.locations.first());
}

// Read off the main thread, so a large file does not freeze the window.
void FileCommands::restoreFrom(const QString& path)
{
    const RestoreRead read = awaitWithoutInput(QtConcurrent::run([path] { return readRestorable(path); }));
    if (const std::optional<Restorable>& restored = read.restorable) {
        appendRestored(restored->panels);
        note(QStringLiteral("Restore Successful"),
             restored->single ? QStringLiteral("Panel '") + restored->panels.first().title
                                    + QStringLiteral("' has been restored")
                              : QString::number(restored->panels.size()) + QStringLiteral(" panel(s) have been restored"));
        return;
    }
    report(read.failure, {{QStringLiteral("action"), QStringLiteral("restore_from_backup")},
                          {QStringLiteral("file"), QFileInfo(path).fileName()}});
    showAlert(Alert::Style::critical, QStringLiteral("Restore Failed"), read.failure);
}

QList<PanelDefinition> FileCommands::withFreeIDs(QList<PanelDefinition> panels, QSet<QString> taken)
{
    for (PanelDefinition& panel : panels) {
        if (taken.contains(panel.id))
            panel.id = uuidText(QUuid::createUuid());
        taken.insert(panel.id);
    }
    return panels;
}

void FileCommands::appendRestored(const QList<PanelDefinition>& restored)
{
    QSet<QString> taken;
    for (const PanelDefinition& panel : m_store.panels())
        taken.insert(panel.id);
    const QList<PanelDefinition> added = withFreeIDs(restored, taken);
    m_store.setPanels(m_store.panels() + added);
    if (!added.isEmpty())
        m_store.setSelectedPanelID(added.first().id);
    m_store.save();
    // Restored is said once they are in the file.
    m_store.waitForSaves();
}

// The panel as last committed: in edit mode, working-copy changes still waiting for their
// commit are not in the template.
void FileCommands::saveCurrentPanelAsTemplate()
{
    const std::optional<PanelDefinition> panel = m_store.selectedPanel();
    if (!panel) {
        note(QStringLiteral("No Panel Selected"), QStringLiteral("Please select a panel to save as a template."));
        return;
    }
    if (const std::optional<QString> failure = TemplatesFolder::saveTemplate(*panel)) {
        report(*failure, {{QStringLiteral("action"), QStringLiteral("save_template")},
                          {QStringLiteral("panel_title"), panel->title}});
        note(QStringLiteral("Error"), QStringLiteral("Failed to save template: ") + *failure);
        return;
    }
    ErrorReporting::trackFeature(QStringLiteral("save_template"),
                                 QVariantMap{{QStringLiteral("panel_title"), panel->title}});
    note(QStringLiteral("Template Saved"),
         QStringLiteral("'") + panel->title + QStringLiteral("' has been saved as a template."));
}

void FileCommands::revealBackupsFolder()
{
    QString error;
    if (const std::optional<QString> folder = m_services.backups.backupsDirectory(&error)) {
        m_workspace.openUrl(QUrl::fromLocalFile(*folder));
        return;
    }
    report(error, {{QStringLiteral("action"), QStringLiteral("reveal_backups_folder")}});
    showAlert(Alert::Style::warning, QString(), QStringLiteral("Failed to locate backups folder: ") + error);
}
