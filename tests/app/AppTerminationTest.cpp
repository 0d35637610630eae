#include "AppFixture.h"
#include "WaitUntil.h"

#include "app/AppDelegate.h"
#include "app/MainPanelWindow.h"

#include "model/document/PanelListCodec.h"
#include "platform/defaults/UserDefaults.h"

#include <QFile>
#include <QPromise>
#include <QThread>

#include <thread>

class AppTerminationTest : public AppFixture {
protected:
    void SetUp() override { sandbox.writePanelsFile(panelListFile({"One", "Two"})); }

    static PanelButton movedButton(const PanelButton& button)
    {
        PanelButton moved = button;
        moved.x = 123;
        moved.y = 247;
        return moved;
    }
};

TEST_F(AppTerminationTest, OutsideEditModeTheTerminationSavesThePanels)
{
    AppDelegate app(services());
    launch(app);
    QList<PanelDefinition> panels = app.store().panels();
    panels.first().title = QStringLiteral("Renamed in memory");
    app.store().setPanels(panels);

    app.applicationWillTerminate();
    EXPECT_EQ(titles(savedPanels()), (QStringList{"Renamed in memory", "Two"}));
}

// The end comes while a save is still being written and the user changed the panels after it
// was asked for: the program ends with that last change in the file.
TEST_F(AppTerminationTest, TheChangeMadeWhileASaveIsWrittenIsInTheFileAtTheEnd)
{
    AppDelegate app(services());
    launch(app);
    QPromise<void> disk;
    disk.start();
    app.store().holdSaves(disk.future());
    QList<PanelDefinition> panels = app.store().panels();
    panels.first().title = QStringLiteral("Being saved");
    app.store().setPanels(panels);
    app.store().save();
    panels.first().title = QStringLiteral("Changed last");
    app.store().setPanels(panels);
    disk.finish();

    app.applicationWillTerminate();
    QFile file(sandbox.panelsFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const auto onDisk = PanelListCodec::decode(file.readAll());
    ASSERT_TRUE(onDisk.ok());
    EXPECT_EQ(titles(onDisk.value()), (QStringList{"Changed last", "Two"}));
}

// Which of the two writes the end waits for answers last: the store's, which hands the sheet to
// the settings, or the settings file's own.
enum class LastToAnswer { store, settingsFile };

class SheetAtTheEndTest : public AppTerminationTest, public ::testing::WithParamInterface<LastToAnswer> {};

// The end comes while the sheet edited last is still on its way to the settings file, behind
// disks that answer one after the other only once the end is under way: the program ends with
// the sheet in the file, and with the frame it keeps at the end.
TEST_P(SheetAtTheEndTest, ASheetEditedJustBeforeTheEndIsInTheSettingsFile)
{
    AppDelegate app(services());
    launch(app);
    InteractivePanelSpec sheet;
    sheet.reviewPrefix = QStringLiteral("Edited last");
    QPromise<void> storeDisk;
    QPromise<void> settingsDisk;
    storeDisk.start();
    settingsDisk.start();
    app.store().holdSaves(storeDisk.future());
    sandbox.reporting.defaults.holdWrites(settingsDisk.future());
    app.store().updateInteractiveSpec(sheet, app.store().panels().first().id);
    const bool storeLast = GetParam() == LastToAnswer::store;
    QPromise<void>& first = storeLast ? settingsDisk : storeDisk;
    QPromise<void>& last = storeLast ? storeDisk : settingsDisk;
    std::thread slowDisks([&first, &last] {
        QThread::msleep(50);
        first.finish();
        QThread::msleep(50);
        last.finish();
    });

    app.applicationWillTerminate();
    const UserDefaults onDisk(sandbox.reporting.defaults.filePath());
    slowDisks.join();
    EXPECT_TRUE(onDisk.dataValue(QStringLiteral("settings.customInteractiveSpecs")).contains("Edited last"));
    EXPECT_TRUE(onDisk.contains(MainPanelWindow::frameKey));
}

INSTANTIATE_TEST_SUITE_P(Orders, SheetAtTheEndTest, ::testing::Values(LastToAnswer::store, LastToAnswer::settingsFile),
                         [](const ::testing::TestParamInfo<LastToAnswer>& info) {
                             return info.param == LastToAnswer::store ? "StoreLast" : "SettingsFileLast";
                         });

TEST_F(AppTerminationTest, InEditModeThePendingCommitGivesWayToACommitAndTheSessionEnds)
{
    AppDelegate app(services());
    launch(app);
    PanelsStore& store = app.store();
    store.setEditing(true);
    ASSERT_FALSE(store.workingButtons().isEmpty());
    QList<PanelButton> working = store.workingButtons();
    working.first() = movedButton(working.first());
    store.setWorkingButtons(working);
    store.scheduleCommit();
    ASSERT_TRUE(store.hasPendingCommit());

    app.applicationWillTerminate();
    EXPECT_FALSE(store.hasPendingCommit());
    EXPECT_TRUE(store.workingButtons().isEmpty());
    const QList<PanelDefinition> saved = savedPanels();
    ASSERT_FALSE(saved.isEmpty());
    bool found = false;
    for (const PanelButton& button : saved.first().buttons)
        found |= button.x == 120 && button.y == 250;
    EXPECT_TRUE(found) << "the working copy is committed on the grid";
}

TEST_F(AppTerminationTest, TerminationBeforeThePanelsAreReadWritesNothing)
{
    const QByteArray before = sandbox.readPanelsFile();
    AppDelegate app(services());
    app.applicationWillTerminate();
    EXPECT_EQ(sandbox.readPanelsFile(), before);
}

TEST_F(AppTerminationTest, TheFrameIsKeptAndAReopenShowsAHiddenPanel)
{
    AppDelegate app(services());
    launch(app);
    MainPanelWindow* panel = app.panel();
    panel->close();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(sandbox.reporting.defaults.contains(MainPanelWindow::frameKey));

    app.applicationShouldHandleReopen();
    EXPECT_TRUE(panel->isVisible());
    app.applicationShouldHandleReopen();
    EXPECT_TRUE(panel->isVisible());
}
