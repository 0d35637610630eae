#include "AppFixture.h"
#include "FileSizeLimit.h"
#include "QtPrinting.h"

#include "app/FileCommands.h"
#include "library/TemplatesFolder.h"
#include "model/document/JsonNode.h"
#include "model/document/JsonWriter.h"
#include "model/document/PanelListCodec.h"
#include "platform/filedialog/FileDialog.h"
#include "store/PanelsFile.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/stat.h>

namespace {

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

void write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QStringList idsOf(const QList<PanelDefinition>& panels)
{
    QStringList ids;
    for (const PanelDefinition& panel : panels)
        ids << panel.id;
    return ids;
}

} // namespace

// The store holds "One" and "Two"; dialogs and alerts are answered by the test.
class FileCommandsTest : public AppFixture {
protected:
    FileCommandsTest()
    {
        sandbox.writePanels({samplePanel(QStringLiteral("One"), 2), samplePanel(QStringLiteral("Two"), 1)});
        sandbox.load();
        sandbox.store.setSelectedPanelID(sandbox.store.panels().first().id);
    }

    Alert::Request onlyAlert() const
    {
        EXPECT_EQ(alerts.requests().size(), 1);
        return alerts.requests().value(0);
    }

    QString inFolder(const QString& name) const { return QDir(folder.path()).filePath(name); }

    // Restores from a file of these bytes, chosen in the open dialog.
    void restore(const QByteArray& bytes)
    {
        write(inFolder(QStringLiteral("chosen.vtp")), bytes);
        dialogs.chooseNext(inFolder(QStringLiteral("chosen.vtp")));
        commands.restorePanelFromBackup();
    }

    QTemporaryDir folder;
    FileCommands commands{sandbox.store, services().store, workspace};
};

TEST_F(FileCommandsTest, ExportProposesTodaysLocalDateAndACancelWritesNothing)
{
    // Five minutes into the new day: the name carries the new day.
    sandbox.clock.setNow(QDateTime(QDate(2026, 3, 1), QTime(0, 5)));
    commands.exportAllPanels();

    ASSERT_EQ(dialogs.requests().size(), 1);
    const FileDialog::Request request = dialogs.requests().first();
    EXPECT_EQ(request.mode, FileDialog::Mode::save);
    EXPECT_EQ(request.proposedName, "Vantrel_Panels_2026-03-01.vtp");
    EXPECT_EQ(request.title, "Export all panels to a single file");
    EXPECT_TRUE(alerts.requests().isEmpty());
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

TEST_F(FileCommandsTest, ExportWritesTheStoredPanelsInOrderAsAnIndentedArray)
{
    sandbox.store.setEditing(true);
    sandbox.store.beginEditSession();
    QList<PanelButton> working = sandbox.store.workingButtons();
    working.removeLast();
    sandbox.store.setWorkingButtons(working);
    const QString target = inFolder(QStringLiteral("all.vtp"));
    dialogs.chooseNext(target);

    commands.exportAllPanels();
    const QByteArray written = contentOf(target);
    const auto panels = PanelListCodec::decode(written);
    ASSERT_TRUE(panels.ok()) << panels.error().description().toStdString();
    EXPECT_EQ(titles(panels.value()), (QStringList{"One", "Two"}));
    EXPECT_EQ(panels.value().first().buttons.size(), 2) << "the uncommitted working copy is not exported";
    EXPECT_TRUE(written.startsWith("[\n    {")) << written.left(40).toStdString();
    const Alert::Request alert = onlyAlert();
    EXPECT_EQ(alert.style, Alert::Style::informational);
    EXPECT_EQ(alert.message, "Export Successful");
    EXPECT_EQ(alert.informativeText, "Panels exported to:\n" + target);
}

// Restore offers only files ending in a panel extension.
TEST_F(FileCommandsTest, AnExportNamedWithoutExtensionIsWrittenAsAPanelFile)
{
    dialogs.chooseNext(inFolder(QStringLiteral("all")));
    commands.exportAllPanels();
    EXPECT_TRUE(PanelListCodec::decode(contentOf(inFolder(QStringLiteral("all.vtp")))).ok());
    EXPECT_FALSE(QFile::exists(inFolder(QStringLiteral("all"))));
    EXPECT_EQ(onlyAlert().informativeText, "Panels exported to:\n" + inFolder(QStringLiteral("all.vtp")));
}

TEST_F(FileCommandsTest, ExportingNoPanelsWritesAnEmptyArrayAndSucceeds)
{
    sandbox.store.setPanels({});
    const QString target = inFolder(QStringLiteral("none.vtp"));
    dialogs.chooseNext(target);
    commands.exportAllPanels();
    const auto written = PanelListCodec::decode(contentOf(target));
    ASSERT_TRUE(written.ok());
    EXPECT_TRUE(written.value().isEmpty());
    EXPECT_EQ(onlyAlert().message, "Export Successful");
}

TEST_F(FileCommandsTest, AnExportThatCannotBeWrittenFailsAndLeavesAnyEarlierFileWhole)
{
    const QByteArray earlier = "[]";
    const QString target = inFolder(QStringLiteral("earlier.vtp"));
    write(target, earlier);
    // A folder nobody may create files in, root included, and a disk that is full.
    struct Case {
        const char* name;
        QString path;
        std::optional<rlim_t> fileSizeLimit;
    };
    for (const Case& place : {Case{"no write permission", QStringLiteral("/proc/Vantrel_Panels.vtp"), std::nullopt},
                              Case{"full disk", target, rlim_t(64)}}) {
        SCOPED_TRACE(place.name);
        sandbox.reporting.client.clear();
        dialogs.chooseNext(place.path);
        {
            std::optional<FileSizeLimit> full;
            if (place.fileSizeLimit)
                full.emplace(*place.fileSizeLimit);
            commands.exportAllPanels();
        }
        const Alert::Request alert = alerts.requests().last();
        EXPECT_EQ(alert.style, Alert::Style::critical);
        EXPECT_EQ(alert.message, "Export Failed");
        EXPECT_FALSE(alert.informativeText.isEmpty());
        ASSERT_EQ(reportedContexts().size(), 1);
        EXPECT_EQ(reportedContexts().first().value("action"), "export_all_panels");
    }
    EXPECT_EQ(contentOf(target), earlier);
    EXPECT_FALSE(QFile::exists(QStringLiteral("/proc/Vantrel_Panels.vtp")));
}

TEST_F(FileCommandsTest, RestoreOpensInTheBackupsFolderAndACancelChangesNothing)
{
    commands.restorePanelFromBackup();
    ASSERT_EQ(dialogs.requests().size(), 1);
    const FileDialog::Request request = dialogs.requests().first();
    EXPECT_EQ(request.mode, FileDialog::Mode::open);
    EXPECT_EQ(request.title, "Select a panel file to restore (.vtp, .ivtp, or .json)");
    EXPECT_EQ(QDir::cleanPath(request.directory), QDir::cleanPath(sandbox.backupsFolder()));
    EXPECT_TRUE(QFileInfo(request.directory).isDir());
    EXPECT_TRUE(alerts.requests().isEmpty());
    EXPECT_EQ(sandbox.store.panels().size(), 2);
}

// What a restore from the file in tests/app/data/restore/ shows and adds.
struct RestoreCase {
    const char* file;
    const char* message;
    const char* text;
    QStringList addedTitles;
};

void PrintTo(const RestoreCase& restoreCase, std::ostream* out)
{
    *out << restoreCase.file;
}

class RestoreFileTest : public FileCommandsTest, public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(RestoreFileTest, TheAlertAndTheAddedPanelsFollowWhatTheFileHolds)
{
    const RestoreCase& restoreCase = GetParam();
    const QByteArray before = sandbox.readPanelsFile();
    const QString selected = sandbox.store.selectedPanelID().value_or(QString());
    restore(contentOf(QStringLiteral(VANTREL_TEST_DATA "/restore/") + restoreCase.file));

    const Alert::Request alert = onlyAlert();
    EXPECT_EQ(alert.message, restoreCase.message);
    EXPECT_EQ(alert.informativeText, restoreCase.text);
    const QList<PanelDefinition> panels = sandbox.store.panels();
    EXPECT_EQ(titles(panels), QStringList({"One", "Two"}) + restoreCase.addedTitles);
    if (alert.message == QLatin1String("Restore Failed")) {
        EXPECT_EQ(alert.style, Alert::Style::critical);
        EXPECT_EQ(sandbox.readPanelsFile(), before);
        ASSERT_EQ(reportedContexts().size(), 1);
        EXPECT_EQ(reportedContexts().first(),
                  (QVariantMap{{"action", "restore_from_backup"}, {"file", "chosen.vtp"}}));
        return;
    }
    EXPECT_EQ(alert.style, Alert::Style::informational);
    EXPECT_EQ(titles(sandbox.storedPanels()), titles(panels)) << "saved at once";
    const QString expectedSelection = restoreCase.addedTitles.isEmpty() ? selected : panels.at(2).id;
    EXPECT_EQ(sandbox.store.selectedPanelID(), expectedSelection);
}

INSTANTIATE_TEST_SUITE_P(
    Files, RestoreFileTest,
    ::testing::Values(
        RestoreCase{"not-json.vtp", "Restore Failed", "Invalid backup file format", {}},
        RestoreCase{"object-without-panel-fields.json", "Restore Failed", "Invalid backup file format", {}},
        RestoreCase{"array-with-a-broken-panel.json", "Restore Failed", "Invalid backup file format", {}},
        RestoreCase{"empty-array.json", "Restore Successful", "0 panel(s) have been restored", {}},
        RestoreCase{"single-panel.vtp", "Restore Successful", "Panel 'Knee' has been restored", {"Knee"}},
        RestoreCase{"snapshot-panels.json", "Restore Successful", "2 panel(s) have been restored", {"Hip", "Spine"}}),
    [](const ::testing::TestParamInfo<RestoreCase>& info) {
        QString name = QString::fromLatin1(info.param.file).section(u'.', 0, 0);
        name.remove(u'-');
        return name.toStdString();
    });

TEST_F(FileCommandsTest, ARestoredPanelWhoseIdIsTakenGetsAFreshOneAndTheOriginalStays)
{
    const PanelDefinition original = sandbox.store.panels().first();
    restore(JsonWriter::textOf(original).value());

    const QList<PanelDefinition> panels = sandbox.store.panels();
    ASSERT_EQ(panels.size(), 3);
    EXPECT_EQ(panels.first(), original);
    const PanelDefinition copy = panels.last();
    EXPECT_NE(copy.id, original.id);
    EXPECT_EQ(copy.id, copy.id.toUpper());
    EXPECT_EQ(copy.id.size(), 36);
    EXPECT_EQ(copy.buttons, original.buttons) << "button ids are kept";
    EXPECT_EQ(sandbox.store.selectedPanelID(), copy.id);
    EXPECT_EQ(onlyAlert().informativeText, "Panel 'One' has been restored");
}

TEST_F(FileCommandsTest, PanelsOfOneFileNeverShareAnIdWithTheStoreOrWithEachOther)
{
    const QString taken = sandbox.store.panels().first().id;
    QList<PanelDefinition> file;
    for (const char* title : {"A", "B", "C", "D"})
        file << samplePanel(QString::fromLatin1(title), 1);
    file[0].id = taken;
    file[1].id = taken;
    file[3].id = file[2].id;
    const QString kept = file[2].id;
    restore(PanelListCodec::encode(file).value());

    const QList<PanelDefinition> panels = sandbox.store.panels();
    ASSERT_EQ(titles(panels), (QStringList{"One", "Two", "A", "B", "C", "D"}));
    const QStringList ids = idsOf(panels);
    EXPECT_EQ(QSet<QString>(ids.begin(), ids.end()).size(), 6) << ids.join(' ').toStdString();
    EXPECT_EQ(panels[2].buttons, file[0].buttons);
    EXPECT_EQ(panels[4].id, kept) << "a free id is kept";
    EXPECT_EQ(sandbox.store.selectedPanelID(), panels[2].id);
    EXPECT_EQ(idsOf(sandbox.storedPanels()), ids);
}

TEST_F(FileCommandsTest, FiveThousandPanelsAreRestoredWhole)
{
    QList<PanelDefinition> file;
    for (int i = 0; i < 5000; ++i)
        file << samplePanel(QStringLiteral("P%1").arg(i), 2);
    restore(PanelListCodec::encode(file).value());

    EXPECT_EQ(onlyAlert().informativeText, "5000 panel(s) have been restored");
    EXPECT_EQ(sandbox.store.panels().size(), 5002);
    EXPECT_EQ(sandbox.storedPanels().size(), 5002);
}

TEST_F(FileCommandsTest, ARestoreThatCannotBeSavedLeavesThePanelsFileWholeAndKeepsThePanels)
{
    const QByteArray before = sandbox.readPanelsFile();
    QList<PanelDefinition> file;
    for (int i = 0; i < 50; ++i)
        file << samplePanel(QStringLiteral("P%1").arg(i), 3);
    write(inFolder(QStringLiteral("chosen.vtp")), PanelListCodec::encode(file).value());
    dialogs.chooseNext(inFolder(QStringLiteral("chosen.vtp")));
    {
        FileSizeLimit full(before.size() + 100);
        commands.restorePanelFromBackup();
    }
    EXPECT_EQ(sandbox.readPanelsFile(), before);
    EXPECT_EQ(sandbox.store.panels().size(), 52);
    EXPECT_TRUE(sandbox.store.saveFailure().has_value());
}

TEST_F(FileCommandsTest, AFileThatCannotBeReadIsReportedWithItsName)
{
    dialogs.chooseNext(inFolder(QStringLiteral("gone.vtp")));
    commands.restorePanelFromBackup();
    const Alert::Request alert = onlyAlert();
    EXPECT_EQ(alert.message, "Restore Failed");
    EXPECT_FALSE(alert.informativeText.isEmpty());
    ASSERT_EQ(reportedContexts().size(), 1);
    EXPECT_EQ(reportedContexts().first().value("file"), "gone.vtp");
    EXPECT_EQ(sandbox.store.panels().size(), 2);
}

// What is chosen may be no file to read: it is refused with the reason, never waited on or read.
TEST_F(FileCommandsTest, APipeADeviceOrAnOversizedFileIsRefusedWithTheReason)
{
    const QString notOrdinary = "The file could not be read: it is not an ordinary file (a pipe, a socket or a device)";
    struct Case {
        const char* name;
        std::function<void(const QString& path)> make;
        QString text;
    };
    const QList<Case> cases{
        {"pipe.vtp", [](const QString& path) { ASSERT_EQ(::mkfifo(QFile::encodeName(path), 0600), 0); }, notOrdinary},
        {"endless.vtp", [](const QString& path) { ASSERT_TRUE(QFile::link("/dev/zero", path)); }, notOrdinary},
        {"link-to-pipe.json", [this](const QString& path) { ASSERT_TRUE(QFile::link(inFolder("pipe.vtp"), path)); },
         notOrdinary},
        // Sparse, so it takes no room on the disk.
        {"huge.json",
         [](const QString& path) {
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             ASSERT_TRUE(file.resize(PanelsFile::maximumSize + 1));
         },
         "The file could not be read: it is larger than 256 MB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.make(inFolder(c.name));
        dialogs.chooseNext(inFolder(c.name));
        commands.restorePanelFromBackup();
        ASSERT_FALSE(alerts.requests().isEmpty());
        EXPECT_EQ(alerts.requests().last().message, "Restore Failed");
        EXPECT_EQ(alerts.requests().last().informativeText, c.text);
    }
    EXPECT_EQ(sandbox.store.panels().size(), 2);
}

// A large file is read and decoded off the main thread: the window's timers and painting go on
// while it is, not only once its panels are in (while the save waits for the disk).
TEST_F(FileCommandsTest, ALargeFileIsReadWhileTheWindowGoesOn)
{
    QList<PanelDefinition> file;
    for (int i = 0; i < 5000; ++i)
        file << samplePanel(QStringLiteral("P%1").arg(i), 3);
    write(inFolder(QStringLiteral("chosen.json")), PanelListCodec::encode(file).value());
    dialogs.chooseNext(inFolder(QStringLiteral("chosen.json")));
    bool ranDuringTheRead = false;
    QTimer paint;
    paint.setSingleShot(true);
    QObject::connect(&paint, &QTimer::timeout, [&] { ranDuringTheRead = sandbox.store.panels().size() == 2; });
    paint.start(0);
    commands.restorePanelFromBackup();

    EXPECT_TRUE(ranDuringTheRead);
    EXPECT_EQ(onlyAlert().informativeText, "5000 panel(s) have been restored");
}

TEST_F(FileCommandsTest, SaveAsTemplateWritesTheCommittedPanelOrSaysWhyNot)
{
    sandbox.store.setEditing(true);
    sandbox.store.beginEditSession();
    sandbox.store.setWorkingButtons({});
    commands.saveCurrentPanelAsTemplate();
    const QString file = QDir(*TemplatesFolder::templatesDirectory()).filePath(QStringLiteral("One.vtp"));
    const auto saved = PanelDefinition::fromJson(QJsonDocument::fromJson(contentOf(file)).object());
    ASSERT_TRUE(saved.ok());
    EXPECT_EQ(saved.value().buttons.size(), 2) << "the uncommitted working copy is not in the template";
    const Alert::Request saidSaved = alerts.requests().last();
    EXPECT_EQ(saidSaved.message, "Template Saved");
    EXPECT_EQ(saidSaved.informativeText, "'One' has been saved as a template.");
    sandbox.store.setEditing(false);

    // A folder stands where the template's file would go.
    ASSERT_TRUE(QDir(*TemplatesFolder::templatesDirectory()).mkdir(QStringLiteral("Blocked.vtp")));
    sandbox.store.renameSelectedPanel(QStringLiteral("Blocked"));
    commands.saveCurrentPanelAsTemplate();
    const Alert::Request failed = alerts.requests().last();
    EXPECT_EQ(failed.message, "Error");
    EXPECT_TRUE(failed.informativeText.startsWith("Failed to save template: ")) << failed.informativeText.toStdString();
    ASSERT_EQ(reportedContexts().size(), 1);
    EXPECT_EQ(reportedContexts().first(), (QVariantMap{{"action", "save_template"}, {"panel_title", "Blocked"}}));

    sandbox.store.setSelectedPanelID(std::nullopt);
    commands.saveCurrentPanelAsTemplate();
    const Alert::Request none = alerts.requests().last();
    EXPECT_EQ(none.message, "No Panel Selected");
    EXPECT_EQ(none.informativeText, "Please select a panel to save as a template.");
    EXPECT_EQ(none.buttons, QStringList{"OK"});
}

TEST_F(FileCommandsTest, RevealBackupsFolderOpensItOrWarnsWhenItCannotBeMade)
{
    commands.revealBackupsFolder();
    ASSERT_EQ(workspace.openedUrls().size(), 1);
    EXPECT_EQ(QDir::cleanPath(workspace.openedUrls().first().toLocalFile()), QDir::cleanPath(sandbox.backupsFolder()));
    EXPECT_TRUE(alerts.requests().isEmpty());

    // A file where the folder should be.
    ASSERT_TRUE(QDir(sandbox.backupsFolder()).removeRecursively());
    write(sandbox.backupsFolder(), "not a folder");
    commands.revealBackupsFolder();
    EXPECT_EQ(workspace.openedUrls().size(), 1);
    const Alert::Request alert = onlyAlert();
    EXPECT_EQ(alert.style, Alert::Style::warning);
    EXPECT_TRUE(alert.message.isEmpty());
    EXPECT_TRUE(alert.informativeText.startsWith("Failed to locate backups folder: ")) << alert.informativeText.toStdString();
    ASSERT_EQ(reportedContexts().size(), 1);
    EXPECT_EQ(reportedContexts().first().value("action"), "reveal_backups_folder");
}
