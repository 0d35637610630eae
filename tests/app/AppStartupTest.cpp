/*
 * Starts the program against a prepared disk and checks what the user ends up with: the panels in
 * the store, the panels file, the alerts and the error reports. A test first puts starter files,
 * backups or a damaged panels file in place and queues the answers to alerts, then makes an
 * AppDelegate from services() and calls launch(), since loading and any recovery questions happen
 * during that call. The central rule is that a panels file that fails to load is written over only
 * once a copy of its bytes exists. Where no copy can be made, panels live in memory and the file
 * must come through unchanged. Tests that loop over cases share one sandbox, so each round first
 * undoes what the round before left behind.
 */
#include "AppFixture.h"
#include "WaitUntil.h"

#include "app/AppDelegate.h"
#include "app/CanvasArea.h"
#include "app/EditModeKeyboardMonitor.h"
#include "app/MainPanelWindow.h"
#include "app/MainView.h"
#include "canvas/EditablePanelCanvas.h"
#include "canvas/ViewModeButton.h"
#include "model/text/UuidText.h"
#include "store/PanelsFile.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QMenuBar>
#include <QWindow>

#include <sys/stat.h>

namespace {

const QString restoreButton = QStringLiteral("Restore from Backup");
// In the order of the file names addStarters() uses, a-alpha before b-beta.
const QStringList starterTitles{QStringLiteral("Alpha"), QStringLiteral("Beta")};

// Matches by prefix, so copies a test planted with writeBackup() count as well as the store's own.
// Tests that expect exactly one copy empty the backups folder first.
QStringList emergencyCopies(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("panels_emergency_*")}, QDir::Files, QDir::Name);
}

} // namespace

class AppStartupTest : public AppFixture {
protected:
    // Beta is written first, so the order Alpha, Beta comes from the file names and not from the
    // order of creation. The button counts differ, 3 and 2, which lets a test tell the two panels
    // apart.
    void addStarters()
    {
        addResource(QStringLiteral("b-beta.vtp"), panelFile(QStringLiteral("Beta"), 2));
        addResource(QStringLiteral("a-alpha.vtp"), panelFile(QStringLiteral("Alpha"), 3));
    }

    // The emergency copy the store makes at the fixture's time, for tests that take its place.
    QString storeCopyPath() const
    {
        // The name has to equal the store's own to get in its way. A time such as
        // 2026-06-15T10:00:00Z becomes 2026-06-15T10-00-00Z, and it stays the same between calls
        // as long as the test does not move the clock.
        const QString stamp = sandbox.clock.now().toUTC().toString(Qt::ISODate).replace(QLatin1Char(':'), QLatin1Char('-'));
        return QDir(sandbox.backupsFolder()).filePath(QStringLiteral("panels_emergency_") + stamp + QStringLiteral(".json"));
    }

    // The copy the store keeps beside the panels file when the backups folder cannot take it.
    QString besideCopyPath() const
    {
        return sandbox.panelsFile() + QStringLiteral(".damaged-") + PanelsFile::copyTime(sandbox.clock.now());
    }

    // Folders where both copies of a file that does not decode would go, so that none can be made.
    void blockCopies() const
    {
        // A folder already standing under a file's name keeps a file from being written there.
        // Making this path also makes the backups folder itself, so writeBackup() may run before
        // or after.
        QDir().mkpath(storeCopyPath());
        QDir().mkpath(besideCopyPath());
    }

    // Sets the modification time by hand, because the newest earlier copy is chosen by that date;
    // files written one after another would otherwise be practically the same age.
    void writeBackup(const QString& name, const QByteArray& bytes, const QDateTime& modified)
    {
        QDir().mkpath(sandbox.backupsFolder());
        QFile file(QDir(sandbox.backupsFolder()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // Written out first, or closing the file would stamp it with the present time.
        file.flush();
        ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
    }

    // A snapshot is a folder with a panels.json inside, and its name carries the date. A folder
    // made without that file stands for an incomplete snapshot.
    void writeSnapshot(const QString& name, const QByteArray& panelsJson)
    {
        const QDir folder(QDir(sandbox.backupsFolder()).filePath(QStringLiteral("Snapshots/") + name));
        QDir().mkpath(folder.path());
        QFile file(folder.filePath(QStringLiteral("panels.json")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(panelsJson);
    }

    // What is at the panels file's place, told apart without reading it: its kind, link
    // target and content when it is a plain file.
    QString onDisk()
    {
        const QFileInfo info(sandbox.panelsFile());
        // Content is read for a plain file alone: opening a pipe would wait for a writer, and
        // reading a link to an endless device would not end. Links and folders are compared by
        // kind and target.
        const QByteArray content = info.isFile() && !info.isSymLink() ? sandbox.readPanelsFile() : QByteArray();
        // Base64 carries the bytes into the string without loss, so damaged content that is not
        // valid text still compares exactly.
        return QStringLiteral("%1 %2 %3 %4").arg(info.isSymLink()).arg(info.symLinkTarget()).arg(info.isDir())
               + QString::fromLatin1(content.toBase64());
    }

    void expectSelectedFirst(AppDelegate& app)
    {
        // Stops here on an empty list, where first() must not be called. The assertion leaves this
        // helper only; the calling test goes on.
        ASSERT_FALSE(app.store().panels().isEmpty());
        EXPECT_EQ(app.store().selectedPanelID(), app.store().panels().first().id);
    }
};

// Covers the launch steps that have nothing to do with which panels are found: the defaults, the
// observer, the reporting and the window.
TEST_F(AppStartupTest, LaunchCleansTheDefaultsTracksTheTargetStartsReportingAndShowsThePanel)
{
    // A leftover of the kind the launch is to remove; without it the check below would pass even
    // if nothing were cleaned.
    sandbox.reporting.defaults.set(QStringLiteral("NSWindow Frame Vantrel"), QStringLiteral("0 0 100 100"));
    AppDelegate app(services());
    launch(app);

    EXPECT_EQ(sandbox.reporting.defaults.object(QStringLiteral("NSQuitAlwaysKeepsWindows")), QVariant(false));
    EXPECT_FALSE(sandbox.reporting.defaults.contains(QStringLiteral("NSWindow Frame Vantrel")));
    EXPECT_EQ(workspace.observerCount(), 1);
    EXPECT_EQ(sandbox.reporting.client.startCount(), 1);
    // Other breadcrumbs may come before or after, so one match anywhere in the list is enough.
    bool initializing = false;
    for (const Breadcrumb& crumb : sandbox.reporting.client.breadcrumbs())
        initializing |= crumb.category == QLatin1String("lifecycle") && crumb.message == QLatin1String("App initializing");
    EXPECT_TRUE(initializing);
    ASSERT_NE(app.panel(), nullptr);
    EXPECT_TRUE(app.panel()->isVisible());
    EXPECT_EQ(app.panel()->windowTitle(), "Vantrel");
    // The menu bar above the panel holds the menus, the interactive panels menu among them.
    auto* menus = app.panel()->findChild<QMenuBar*>();
    ASSERT_NE(menus, nullptr);
    QStringList titles;
    for (QAction* menu : menus->actions())
        titles << menu->text();
    EXPECT_EQ(titles, (QStringList{"File", "Edit", "Window", "Interactive Panels", "Help"}));

    MainPanelWindow* first = app.panel();
    // Initializing a second time must keep the window that exists instead of building another.
    app.initializeApp();
    EXPECT_EQ(app.panel(), first);
}

// Besides the two starters the folder holds four decoys, each breaking one rule: a hidden file, an
// extension in capitals, another extension, and a folder with a starter's name. None may show up
// as a panel or as an error.
TEST_F(AppStartupTest, WithoutAPanelsFileTheStarterPanelsLoadInNameOrderWithFreshIdsAndAreSaved)
{
    addStarters();
    addResource(QStringLiteral(".hidden.vtp"), panelFile(QStringLiteral("Hidden")));
    addResource(QStringLiteral("upper.VTP"), panelFile(QStringLiteral("Upper case")));
    addResource(QStringLiteral("notes.json"), panelFile(QStringLiteral("Not a starter")));
    QDir(resources.path()).mkdir(QStringLiteral("folder.vtp"));
    AppDelegate app(services());
    launch(app);

    EXPECT_EQ(titles(app.store().panels()), starterTitles);
    expectSelectedFirst(app);
    EXPECT_EQ(titles(savedPanels()), starterTitles);
    EXPECT_TRUE(alerts.requests().isEmpty());

    QFile original(QDir(resources.path()).filePath(QStringLiteral("a-alpha.vtp")));
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QJsonObject file = QJsonDocument::fromJson(original.readAll()).object();
    const PanelDefinition& alpha = app.store().panels().first();
    // The panel and its buttons get new ids on loading, so they must differ from those in the
    // bundled file, while still being valid UUIDs. The file is read again here to have the
    // original ids to compare with.
    EXPECT_NE(alpha.id, file.value("id").toString());
    EXPECT_TRUE(uuidFromText(alpha.id).has_value());
    ASSERT_EQ(alpha.buttons.size(), 3);
    EXPECT_NE(uuidText(alpha.buttons.first().id), file.value("buttons").toArray().first().toObject().value("id").toString());
}

// The bad files are named to sort before the good ones. That shows that a failure does not end the
// loading, and it fixes the order of the reports checked below.
TEST_F(AppStartupTest, AStarterFileThatDoesNotDecodeOrIsTooLargeIsReportedAndSkipped)
{
    addStarters();
    // JSON that breaks off in the middle; the next file is valid JSON but a list where a panel
    // object belongs. Both must be refused.
    addResource(QStringLiteral("0-broken.vtp"), "{\"title\": \"Broken\", \"buttons\": [");
    addResource(QStringLiteral("0-wrong-shape.vtp"), "[1, 2, 3]");
    // Sparse, so it takes no room on the disk; refused before it is read.
    QFile huge(QDir(resources.path()).filePath(QStringLiteral("1-huge.vtp")));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    // One byte over the limit, the smallest size that has to be refused.
    ASSERT_TRUE(huge.resize(PanelsFile::maximumSize + 1));
    huge.close();
    AppDelegate app(services());
    launch(app);

    EXPECT_EQ(titles(app.store().panels()), starterTitles);
    expectSelectedFirst(app);
    // One report for each bad file, in name order: 0-broken, 0-wrong-shape, 1-huge. The last
    // capture therefore belongs to the oversized file.
    const QList<QVariantMap> contexts = reportedContexts();
    ASSERT_EQ(contexts.size(), 3);
    EXPECT_EQ(contexts.at(0).value("action"), "load_bundled_panel");
    EXPECT_EQ(contexts.at(0).value("file"), "0-broken.vtp");
    EXPECT_EQ(contexts.at(1).value("file"), "0-wrong-shape.vtp");
    EXPECT_EQ(contexts.at(2).value("file"), "1-huge.vtp");
    EXPECT_EQ(sandbox.reporting.client.captures().back().error->description, "it is larger than 256 MB");
}

// Without any usable starter panel the store holds exactly the built-in "Welcome" panel.
TEST_F(AppStartupTest, WithoutStarterPanelsTheWelcomePanelIsMadeSelectedAndSaved)
{
    struct Case {
        const char* name;
        std::function<void()> arrange;
        QStringList reportedActions;
    };
    // Having no folder, or an empty one, is no error and reports nothing. A folder that is named
    // but missing is one, as is a starter that does not decode. The broken starter comes last
    // because its file stays in the resources folder for the rest of the test.
    const QList<Case> cases{
        {"no resources folder", [this] { resourcesFolder.reset(); }, {}},
        {"empty resources folder", [] {}, {}},
        {"resources folder gone",
         [this] { resourcesFolder = QDir(resources.path()).filePath(QStringLiteral("missing")); },
         {QStringLiteral("load_bundled_panels_directory")}},
        {"only broken starters",
         [this] { addResource(QStringLiteral("x.vtp"), "not json"); },
         {QStringLiteral("load_bundled_panel")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The round before saved its Welcome panel; left in place, that file would be loaded as
        // the user's panels and the starter folder would not matter.
        QFile::remove(sandbox.panelsFile());
        sandbox.reporting.client.clear();
        // Undoes the cases that cleared the folder or pointed it elsewhere, before this round's
        // arrangement is applied.
        resourcesFolder = resources.path();
        c.arrange();
        AppDelegate app(services());
        launch(app);

        ASSERT_EQ(app.store().panels().size(), 1);
        const PanelDefinition& welcome = app.store().panels().first();
        EXPECT_EQ(welcome.title, "Welcome");
        EXPECT_EQ(welcome.accentHex, "#3B82F6");
        EXPECT_EQ(welcome.kind, PanelKind::standard);
        EXPECT_FALSE(welcome.isHiddenFromNavigation);
        EXPECT_TRUE(uuidFromText(welcome.id).has_value());
        ASSERT_EQ(welcome.buttons.size(), 3);
        EXPECT_EQ(welcome.buttons.at(0).label, "Hello");
        EXPECT_EQ(welcome.buttons.at(1).output, "Thank you for visiting. Take care and see you next time!");
        const PanelButton& message = welcome.buttons.at(2);
        EXPECT_EQ(message.label, "Welcome Message");
        EXPECT_EQ(QRectF(message.x, message.y, message.width, message.height), QRectF(20, 60, 130, 40));
        EXPECT_EQ(message.colorHex, "#8B5CF6");
        // The hex text and the parsed colour must agree: 8B, 5C and F6 are the red, green and blue
        // parts.
        EXPECT_EQ(message.cachedBackgroundColor(), QColor(0x8B, 0x5C, 0xF6));
        EXPECT_FALSE(message.textColorHex().has_value());
        expectSelectedFirst(app);
        EXPECT_EQ(titles(savedPanels()), QStringList{"Welcome"});
        QStringList actions;
        for (const QVariantMap& context : reportedContexts())
            actions << context.value("action").toString();
        EXPECT_EQ(actions, c.reportedActions);
    }
}

// A stored list wins over the starters, though both are there. A list that decodes to no panels at
// all is treated like a first start and gets the starters.
TEST_F(AppStartupTest, StoredPanelsLoadAsTheyAreAndAnEmptyListCountsAsNoFile)
{
    addStarters();
    sandbox.writePanelsFile(panelListFile({"One", "Two", "Three"}));
    {
        // The inner scope ends the first program before the file is replaced, so two delegates are
        // not at work on the same file.
        AppDelegate app(services());
        launch(app);
        EXPECT_EQ(titles(app.store().panels()), (QStringList{"One", "Two", "Three"}));
        expectSelectedFirst(app);
        EXPECT_TRUE(alerts.requests().isEmpty());
    }
    sandbox.writePanelsFile("[]");
    AppDelegate app(services());
    launch(app);
    EXPECT_EQ(titles(app.store().panels()), starterTitles);
    EXPECT_EQ(titles(savedPanels()), starterTitles);
}

// Loads the store by hand before the launch, so the launch finds the panels already there and has
// only the selection left to do.
TEST_F(AppStartupTest, AnAlreadyLoadedStoreOnlyGetsItsFirstPanelSelected)
{
    sandbox.writePanelsFile(panelListFile({"One", "Two"}));
    AppDelegate app(services());
    bool loaded = false;
    app.store().initialLoad([&loaded](const PanelsStore::LoadOutcome&) { loaded = true; });
    ASSERT_TRUE(waitUntil([&loaded] { return loaded; }));
    // Cleared so that the selection found after the launch must have been made by it, not by the
    // earlier load.
    app.store().setSelectedPanelID(std::nullopt);
    const QByteArray before = sandbox.readPanelsFile();

    launch(app);
    expectSelectedFirst(app);
    EXPECT_EQ(sandbox.readPanelsFile(), before);
}

// Whatever is wrong with the panels file, the user is asked and the unreadable file is kept.
TEST_F(AppStartupTest, AnUnreadablePanelsFileIsKeptAsAnEmergencyCopyAndOffered)
{
    // Each entry fails at a different depth: no bytes at all, JSON cut off 20 bytes before its
    // end, the wrong outer type, the wrong element type, a button lacking width and height, and
    // bytes that are no text. The binary entry gives its length, 5, because it begins with a zero
    // byte that would otherwise end the string at once.
    const QList<std::pair<const char*, QByteArray>> damaged{
        {"empty", ""},
        {"truncated", panelListFile({"One", "Two"}).chopped(20)},
        {"object instead of list", panelFile("One")},
        {"list of numbers", "[1, 2]"},
        {"a button without its size", R"([{"id":"P","title":"T","buttons":[{"id":"8E0F5B7E-2C1F-4E4B-9B7A-1A2B3C4D5E6F","label":"x","x":0,"y":0}]}])"},
        {"binary", QByteArray("\x00\xff\xfe{[", 5)},
    };
    addStarters();
    for (const auto& [name, bytes] : damaged) {
        SCOPED_TRACE(name);
        // Removes the copy of the previous round, so that the single copy counted below must come
        // from this one.
        QDir(sandbox.backupsFolder()).removeRecursively();
        sandbox.writePanelsFile(bytes);
        alerts.answerNext(QStringLiteral("Start Fresh"));
        // The presenter keeps the requests of every round, so new alerts are counted from here.
        const qsizetype shown = alerts.requests().size();
        AppDelegate app(services());
        launch(app);

        const QStringList copies = emergencyCopies(sandbox.backupsFolder());
        ASSERT_EQ(copies.size(), 1);
        QFile copy(QDir(sandbox.backupsFolder()).filePath(copies.first()));
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
        // The copy must be byte for byte what was on disk, not a cleaned or re-encoded form, as it
        // is what remains of the user's data once the starters are saved over the file.
        EXPECT_EQ(copy.readAll(), bytes);
        ASSERT_EQ(alerts.requests().size(), shown + 1);
        const Alert::Request alert = alerts.requests().last();
        EXPECT_EQ(alert.message, "Panel Loading Error Detected");
        EXPECT_EQ(alert.style, Alert::Style::warning);
        EXPECT_EQ(alert.buttons, (QStringList{restoreButton, "Start Fresh", "Cancel"}));
        // The text is checked from both ends, which leaves out the date after "Created: " and how
        // it is written.
        EXPECT_TRUE(alert.informativeText.startsWith(
            "Vantrel detected an error loading your panels and created an emergency backup.\n\nBackup file: "
            + QDir(sandbox.backupsFolder()).filePath(copies.first()) + "\nCreated: "));
        EXPECT_TRUE(alert.informativeText.endsWith("\n\nWould you like to restore your panels from this backup?"));
        EXPECT_EQ(titles(app.store().panels()), starterTitles);
        EXPECT_EQ(titles(savedPanels()), starterTitles);
    }
}

// Whichever way the user answers, the program must end with the starters loaded, the first one
// selected and the damaged bytes still in one copy.
TEST_F(AppStartupTest, EachAnswerToTheRecoveryAlertEndsWithPanelsAndTheCopyKept)
{
    struct Case {
        QString answer;
        QStringList followingAlerts;
    };
    // The empty answer names none of the alert's buttons and must work out like Cancel. Restoring
    // stays last, because the checks after the loop look at the alert and the reports of the final
    // round.
    const QList<Case> cases{
        {"Start Fresh", {}},
        {"Cancel", {}},
        {"", {}},
        // The copy is of the same broken file, so restoring it fails.
        {restoreButton, {"Restore Failed"}},
    };
    addStarters();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer.toStdString());
        QDir(sandbox.backupsFolder()).removeRecursively();
        sandbox.reporting.client.clear();
        sandbox.writePanelsFile("{not json");
        alerts.answerNext(c.answer);
        const qsizetype shown = alerts.requests().size();
        AppDelegate app(services());
        launch(app);

        QStringList following;
        // Starts one past the recovery alert itself, at index shown, so that just the alerts that
        // follow the answer are collected.
        for (qsizetype i = shown + 1; i < alerts.requests().size(); ++i)
            following << alerts.requests().at(i).message;
        EXPECT_EQ(following, c.followingAlerts);
        EXPECT_EQ(titles(app.store().panels()), starterTitles);
        expectSelectedFirst(app);
        EXPECT_EQ(emergencyCopies(sandbox.backupsFolder()).size(), 1);
    }
    const Alert::Request failed = alerts.requests().last();
    EXPECT_EQ(failed.style, Alert::Style::critical);
    EXPECT_EQ(failed.informativeText, "Could not restore from backup: Unable to decode backup file");
    // The reports were cleared at the start of the last round, so these belong to the failed
    // restore.
    const QList<QVariantMap> contexts = reportedContexts();
    ASSERT_FALSE(contexts.isEmpty());
    EXPECT_EQ(contexts.last().value("action"), "emergency_restore");
    EXPECT_EQ(contexts.last().value("file"), emergencyCopies(sandbox.backupsFolder()).first());
    EXPECT_EQ(sandbox.reporting.client.captures().back().error->domain, "Vantrel");
    EXPECT_EQ(sandbox.reporting.client.captures().back().error->code, 1);
}

// The emergency copy holds the bytes that just failed, so the restore goes on to the
// snapshots, newest first, whatever their kind, past the ones that are incomplete or broken.
TEST_F(AppStartupTest, RestoringFallsBackToTheNewestSnapshotThatDecodes)
{
    addStarters();
    // The two newest snapshots are unusable: 09-30 has no panels.json and 09-00 holds cut-off
    // JSON. The search must pass both and stop at June 14, which gives the 2 panels named in the
    // alert; "Older" from June 13 shows that it does not go on further.
    writeSnapshot(QStringLiteral("2026-06-15 09-00-00"), "[{\"broken");
    QDir().mkpath(QDir(sandbox.backupsFolder()).filePath(QStringLiteral("Snapshots/2026-06-15 09-30-00")));
    writeSnapshot(QStringLiteral("2026-06-14 08-00-00 (manual)"), panelListFile({"Kept", "Also kept"}));
    writeSnapshot(QStringLiteral("2026-06-13 08-00-00"), panelListFile({"Older"}));
    sandbox.writePanelsFile("{broken");
    alerts.answerNext(restoreButton);
    AppDelegate app(services());
    launch(app);

    ASSERT_EQ(alerts.requests().size(), 2);
    const Alert::Request done = alerts.requests().last();
    EXPECT_EQ(done.message, "Restore Successful");
    EXPECT_EQ(done.style, Alert::Style::informational);
    EXPECT_EQ(done.informativeText, "2 panel(s) have been restored from the snapshot \"2026-06-14 08-00-00 (manual)\" "
                                    "in the backups folder.");
    EXPECT_EQ(titles(app.store().panels()), (QStringList{"Kept", "Also kept"}));
    expectSelectedFirst(app);
    EXPECT_EQ(titles(savedPanels()), (QStringList{"Kept", "Also kept"}));
    // value(0) yields an empty name when there is no copy, so the open below fails as a test
    // failure instead of an index out of range.
    QFile copy(QDir(sandbox.backupsFolder()).filePath(emergencyCopies(sandbox.backupsFolder()).value(0)));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), "{broken");
}

// An empty panels file counts as a first start, but an empty list the user chose to restore is
// taken at its word: the starters are available here and still must not be added, and the empty
// list is saved.
TEST_F(AppStartupTest, RestoringAnEmptyListLeavesNoPanelsAndAddsNoStarters)
{
    addStarters();
    writeSnapshot(QStringLiteral("2026-06-14 08-00-00"), "[]");
    sandbox.writePanelsFile("{broken");
    alerts.answerNext(restoreButton);
    AppDelegate app(services());
    launch(app);

    EXPECT_EQ(alerts.requests().last().informativeText,
              "0 panel(s) have been restored from the snapshot \"2026-06-14 08-00-00\" in the backups folder.");
    EXPECT_TRUE(app.store().panels().isEmpty());
    // Trimmed, so that white space around the brackets makes no difference.
    EXPECT_EQ(sandbox.readPanelsFile().trimmed(), "[]");
}

// Where the backups folder cannot take the copy of the file that failed, the copy is made beside
// the file and offered: an older copy in the backups folder is never restored over the only bytes
// of the user's current panels.
TEST_F(AppStartupTest, WhereTheBackupsFolderCannotTakeTheCopyTheCopyBesideTheFileIsOffered)
{
    addStarters();
    // This copy would decode, so offering it by mistake would show up as a successful restore of
    // "Older" where a failed one is expected.
    writeBackup(QStringLiteral("panels_emergency_older.json"), panelListFile({"Older"}), sandbox.clock.now().addDays(-3));
    // Blocks just the copy in the backups folder; the place beside the panels file stays free.
    QDir().mkpath(storeCopyPath());
    const QByteArray damaged = panelListFile({"Current", "Also current"}).chopped(20);
    sandbox.writePanelsFile(damaged);
    alerts.answerNext(restoreButton);
    AppDelegate app(services());
    launch(app);

    ASSERT_EQ(alerts.requests().size(), 2);
    EXPECT_TRUE(alerts.requests().first().informativeText.startsWith(
        "Vantrel detected an error loading your panels and created an emergency backup.\n\nBackup file: "
        + besideCopyPath() + "\nCreated: "));
    // The copy beside the file holds the same cut-off bytes, so restoring it has to fail. No
    // snapshot exists to fall back on.
    EXPECT_EQ(alerts.requests().last().message, "Restore Failed");
    QFile copy(besideCopyPath());
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), damaged);
    // Saving the starters is allowed here, because the damaged bytes are kept in the copy beside
    // the file.
    EXPECT_EQ(titles(savedPanels()), starterTitles);
}

// When no copy of the failed file can be made, the newest earlier copy is offered for what it
// is; restored, its panels stay in memory and the file is left as it is.
TEST_F(AppStartupTest, AnOlderCopyIsOfferedAsOlderAndRestoredWithoutWritingOverTheUncopiedFile)
{
    addStarters();
    const QDateTime now = sandbox.clock.now();
    // Two copies compete by date, and the one a day old must win over the one 30 days old. The
    // third file is the newest of all but lacks the emergency prefix, so it must be ignored.
    writeBackup(QStringLiteral("panels_emergency_old.json"), panelListFile({"Old"}), now.addDays(-30));
    writeBackup(QStringLiteral("panels_emergency_newer.json"), panelListFile({"Kept", "Also kept"}), now.addDays(-1));
    writeBackup(QStringLiteral("unrelated.json"), panelListFile({"Unrelated"}), now);
    blockCopies();
    sandbox.writePanelsFile("{broken");
    alerts.answerNext(restoreButton);
    AppDelegate app(services());
    launch(app);

    ASSERT_EQ(alerts.requests().size(), 2);
    const Alert::Request offer = alerts.requests().first();
    EXPECT_EQ(offer.message, "Panel Loading Error Detected");
    EXPECT_EQ(offer.buttons, (QStringList{restoreButton, "Start Fresh", "Cancel"}));
    // The comparison minds letter case: the "Created: " line is expected, while the wording of the
    // other alert, that a backup was "created", would be untrue here.
    EXPECT_FALSE(offer.informativeText.contains("created")) << offer.informativeText.toStdString();
    EXPECT_TRUE(offer.informativeText.startsWith(
        "Vantrel detected an error loading your panels and could not make a copy of your panels file, so it leaves the "
        "file as it is and saves nothing in this session:\n" + sandbox.panelsFile() + "\n\nReason: "));
    EXPECT_TRUE(offer.informativeText.contains(
        "\n\nAn older emergency backup, made before this start, was found.\n\nBackup file: "
        + QDir(sandbox.backupsFolder()).filePath("panels_emergency_newer.json") + "\nCreated: "));
    EXPECT_TRUE(offer.informativeText.endsWith(
        "\n\nWould you like to restore your panels from this older backup? They will not be saved in this session either."));
    EXPECT_EQ(alerts.requests().last().informativeText,
              "2 panel(s) have been restored from the emergency backup.\n\nThey are not saved in this session: your "
              "panels file is left as it is.");
    EXPECT_EQ(titles(app.store().panels()), (QStringList{"Kept", "Also kept"}));
    expectSelectedFirst(app);
    // Quitting is one more occasion to save, so the file is compared after it and not just after
    // the restore.
    app.applicationWillTerminate();
    EXPECT_EQ(sandbox.readPanelsFile(), "{broken");
}

// Without a copy of the failed file, starting fresh keeps it: the starter panels live in memory.
TEST_F(AppStartupTest, StartingFreshBesideAnEarlierCopyKeepsTheUncopiedFile)
{
    addStarters();
    // An empty list on purpose: had the launch taken this copy in spite of the answer, the store
    // would hold no panels instead of the starters.
    writeBackup(QStringLiteral("panels_emergency_empty.json"), "[]", sandbox.clock.now().addDays(-1));
    blockCopies();
    sandbox.writePanelsFile("{broken");
    alerts.answerNext(QStringLiteral("Start Fresh"));
    AppDelegate app(services());
    launch(app);
    // Even a save asked for directly must not reach the file while its bytes exist nowhere else.
    app.store().save();

    EXPECT_EQ(titles(app.store().panels()), starterTitles);
    EXPECT_EQ(sandbox.readPanelsFile(), "{broken");
}

// The counterpart of starting fresh: the same files with the other answer. The empty copy is
// accepted, no starters fill the gap, and the damaged file stays untouched because it has no copy.
TEST_F(AppStartupTest, RestoringAnEarlierEmptyCopyLeavesNoPanelsInMemory)
{
    addStarters();
    writeBackup(QStringLiteral("panels_emergency_empty.json"), "[]", sandbox.clock.now().addDays(-1));
    blockCopies();
    sandbox.writePanelsFile("{broken");
    alerts.answerNext(restoreButton);
    AppDelegate app(services());
    launch(app);

    EXPECT_TRUE(alerts.requests().last().informativeText.startsWith("0 panel(s) have been restored from the emergency backup."));
    EXPECT_TRUE(app.store().panels().isEmpty());
    EXPECT_EQ(sandbox.readPanelsFile(), "{broken");
}

// Checks the comparison directly. It is strict, so a file is not later than itself, and a file
// whose date cannot be read loses to one with a date, in whichever order the two are given.
TEST_F(AppStartupTest, ALaterModificationDateWinsAndAnUnreadableDateLoses)
{
    const QDateTime now = sandbox.clock.now();
    writeBackup(QStringLiteral("a"), "[]", now);
    writeBackup(QStringLiteral("b"), "[]", now.addSecs(-60));
    const QString a = QDir(sandbox.backupsFolder()).filePath(QStringLiteral("a"));
    const QString b = QDir(sandbox.backupsFolder()).filePath(QStringLiteral("b"));
    const QString missing = QDir(sandbox.backupsFolder()).filePath(QStringLiteral("missing"));
    EXPECT_TRUE(AppDelegate::isModifiedLater(a, b));
    EXPECT_FALSE(AppDelegate::isModifiedLater(b, a));
    EXPECT_FALSE(AppDelegate::isModifiedLater(a, a));
    EXPECT_TRUE(AppDelegate::isModifiedLater(b, missing));
    EXPECT_FALSE(AppDelegate::isModifiedLater(missing, b));
}

// Whatever keeps the file from loading, it stays exactly as it was: the user is told which file
// and why, works with the starter panels in memory, and nothing, edit mode included, writes
// over the file or claims to have saved.
TEST_F(AppStartupTest, AFileThatCannotBeLoadedIsKeptAndTheStarterPanelsAreNotSaved)
{
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const char* reason;
    };
    const QByteArray truncated = panelListFile({"One", "Two"}).chopped(20);
    const QList<Case> cases{
        {"a pipe", [this] { ASSERT_EQ(::mkfifo(QFile::encodeName(sandbox.panelsFile()), 0600), 0); }, "Reason: It is not an ordinary file"},
        {"an endless device", [this] { QFile::link("/dev/zero", sandbox.panelsFile()); }, "Reason: It is not an ordinary file"},
        {"a folder", [this] { QDir().mkpath(sandbox.panelsFile()); }, "Reason: It is a folder"},
        {"a truncated file and no room for its copy",
         [this, truncated] {
             // Both places for a copy are taken. Opening the backups folder's path for writing
             // leaves a plain file there, so no folder can be made in its place, and a folder
             // stands where the copy beside the panels file would go.
             sandbox.writePanelsFile(truncated);
             QFile(sandbox.backupsFolder()).open(QIODevice::WriteOnly);
             QDir().mkpath(besideCopyPath());
         },
         "no copy of it could be made"},
    };
    addStarters();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The round before left a pipe, a link or a folder in the file's place, so the surrounding
        // folder is cleared and made anew. It happens before the arrangement, which needs that
        // folder to exist.
        QDir(QFileInfo(sandbox.panelsFile()).absolutePath()).removeRecursively();
        QDir().mkpath(QFileInfo(sandbox.panelsFile()).absolutePath());
        c.arrange();
        // Taken before the launch and compared at the very end, so a change of kind, link target
        // or content at any step between them is noticed.
        const QString before = onDisk();
        alerts.answerNext(QStringLiteral("Continue Without Saving"));
        const qsizetype shown = alerts.requests().size();
        AppDelegate app(services());
        launch(app);

        ASSERT_EQ(alerts.requests().size(), shown + 1);
        // With no older copy to offer, the alert asks about retrying or going on without saving,
        // not about a restore.
        const Alert::Request alert = alerts.requests().last();
        EXPECT_EQ(alert.message, "Your Panels Could Not Be Loaded");
        EXPECT_EQ(alert.buttons, (QStringList{"Try Again", "Continue Without Saving"}));
        EXPECT_TRUE(alert.informativeText.contains(sandbox.panelsFile() + "\n\nReason: "));
        EXPECT_TRUE(alert.informativeText.contains(c.reason)) << alert.informativeText.toStdString();
        EXPECT_EQ(titles(app.store().panels()), starterTitles);
        EXPECT_TRUE(sandbox.toasts.currentToast()->message.startsWith("Changes not saved: "));

        // Entering and leaving edit mode and then quitting goes through the moments at which
        // changes would normally be saved. None of them may touch the file.
        app.store().setEditing(true);
        app.store().setEditing(false);
        app.applicationWillTerminate();
        EXPECT_NE(sandbox.toasts.currentToast()->message, "Changes saved");
        EXPECT_EQ(onDisk(), before);
    }
}

// "Try Again" reads the file once more; once it reads, it loads and saves as usual.
TEST_F(AppStartupTest, TryingAgainLoadsTheFileOnceTheProblemIsFixed)
{
    // Answers "Try Again" to every alert and runs the repair while the second one is open. The
    // first retry thus meets the same problem and leads to the second alert; the next retry finds
    // a good file and asks nothing more. Two alerts prove that the file is really read again each
    // time.
    class FixingPresenter final : public AlertPresenter {
    public:
        explicit FixingPresenter(std::function<void()> fix) : m_fix(std::move(fix)) {}
        QString present(const Alert::Request& request) override
        {
            messages << request.message;
            if (messages.size() == 2)
                m_fix();
            return QStringLiteral("Try Again");
        }
        QStringList messages;

    private:
        std::function<void()> m_fix;
    };
    // A folder in the file's place is a problem that lasts until the repair removes it.
    QDir().mkpath(sandbox.panelsFile());
    FixingPresenter presenter([this] {
        QDir(sandbox.panelsFile()).removeRecursively();
        sandbox.writePanelsFile(panelListFile({"One", "Two"}));
    });
    // Takes over from the fixture's recording presenter for the rest of the test. It is declared
    // before the app, so it is still there while the app is being destroyed.
    Alert::use(presenter);
    AppDelegate app(services());
    launch(app);

    EXPECT_EQ(presenter.messages, QStringList(2, "Your Panels Could Not Be Loaded"));
    EXPECT_EQ(titles(app.store().panels()), (QStringList{"One", "Two"}));
    // A successful retry must also lift the block on saving. The panel added next proves it by
    // reaching the file.
    EXPECT_FALSE(app.store().saveBlockedReason());
    app.store().addPanel();
    EXPECT_EQ(titles(savedPanels()), (QStringList{"One", "Two", "New Panel"}));
}

// Follows the selection from the store through the main view to the buttons on the canvas.
TEST_F(AppStartupTest, TheMainViewShowsTheSelectedStandardPanelOnTheCanvas)
{
    sandbox.writePanelsFile(panelListFile({"First", "Second"}));
    AppDelegate app(services());
    launch(app);
    auto* canvas = qobject_cast<EditablePanelCanvas*>(app.mainView()->canvasArea()->standardCanvas());
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->viewModeButtons().size(), 2);
    // Both panels have two buttons, so the count alone cannot show the change; the id of the first
    // button does. Nothing waits in between, so the canvas has to follow within the call.
    app.store().setSelectedPanelID(app.store().panels().last().id);
    ASSERT_EQ(canvas->viewModeButtons().size(), 2);
    EXPECT_EQ(canvas->viewModeButtons().first()->button().id, app.store().panels().last().buttons.first().id);
}

TEST_F(AppStartupTest, EditModeShowsTheOneInspectorAboveThePanelAndLeavingItHidesIt)
{
    AppDelegate app(services());
    launch(app);
    // Searches the top-level windows by title and collects each match, so a second inspector made
    // by mistake would be counted too.
    auto inspectors = [] {
        QList<QWidget*> found;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->windowTitle() == QLatin1String("Inspector"))
                found << window;
        }
        return found;
    };
    ASSERT_TRUE(inspectors().isEmpty()) << "made on the first show";

    app.store().setEditing(true);
    ASSERT_EQ(inspectors().size(), 1);
    QWidget* inspector = inspectors().first();
    EXPECT_TRUE(inspector->isVisible());
    // The transient parent ties the inspector to the panel's window, which is what lets the window
    // system keep it above the panel. Window handles exist once the windows have been created, so
    // this is checked after the show.
    EXPECT_EQ(inspector->windowHandle()->transientParent(), app.panel()->windowHandle());
    EXPECT_TRUE(inspector->property(EditModeKeyboardMonitor::keepsControlDProperty).toBool());

    app.store().setEditing(false);
    EXPECT_FALSE(inspector->isVisible());
    app.store().setEditing(true);
    // The same widget has to come back: leaving edit mode hides the inspector, and the next entry
    // shows it again instead of making another.
    EXPECT_EQ(inspectors(), QList<QWidget*>{inspector});
    EXPECT_TRUE(inspector->isVisible());
    app.store().setEditing(false);
}
