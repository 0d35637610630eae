/*
 * Drives a panel store through loading, editing, hiding, deleting and repairing panels, and checks
 * both what it answers in memory and what reaches the disk. A fixture test usually writes a panels
 * file, loads it, acts on the store and reads the file back. Customised interactive sheets take a
 * second route: the store keeps them under one key of the user defaults, apart from the panel
 * list, and writes them after the call has returned. Checks of those on disk therefore wait for
 * the pending saves first, and some tests hold the saves back to look at the state in between.
 */
#include "StoreSandbox.h"

#include "model/document/DocumentEnums.h"
#include "model/document/JsonNode.h"
#include "model/document/JsonText.h"
#include "platform/defaults/UserDefaults.h"

#include <QJsonObject>
#include <QPromise>
#include <QSignalSpy>

#include <limits>

#include <gtest/gtest.h>

namespace {

class PanelsStoreTest : public ::testing::Test {
protected:
    // Has to be declared before the reference below, which binds to a member of it; members are
    // initialised in declaration order.
    StoreSandbox sandbox;
    PanelsStore& store = sandbox.store;

    // Replaces the panels file and has the store read it, so a test starts from a list that came
    // from disk. Anything load should find elsewhere, such as stored sheets, must be put there
    // before this call.
    void loadPanels(const QList<PanelDefinition>& panels)
    {
        sandbox.writePanels(panels);
        sandbox.load();
    }
    QList<PanelDefinition> stored() { return sandbox.storedPanels(); }

    // The panel's customised specification as the defaults file holds it once the writes asked
    // for are done.
    std::optional<InteractivePanelSpec> customSpecOnDisk(const QString& panelID)
    {
        // The order matters: a finished save hands its value to the defaults, and the second wait
        // then covers the write of that value to the file.
        store.waitForSaves();
        sandbox.reporting.defaults.waitForWrites();
        // A second object opened on the same file shows what was written, not what the sandbox's
        // live defaults still hold in memory.
        const UserDefaults onDisk(sandbox.reporting.defaults.filePath());
        const auto root = JsonText::parse(onDisk.dataValue(customSpecsKey));
        if (!root.ok())
            return std::nullopt;
        const QJsonValue entry = root.value().toObject().value(panelID);
        auto spec = InteractivePanelSpec::fromJson(entry);
        // An id without an entry gives an undefined value. It is tested separately, so a missing
        // sheet counts as absent whatever the parser makes of undefined.
        if (entry.isUndefined() || !spec.ok())
            return std::nullopt;
        return std::move(spec).value();
    }

    // One value holds the sheets of all panels, as a JSON object keyed by panel id.
    const QString customSpecsKey = QStringLiteral("settings.customInteractiveSpecs");
};

// Sheets that differ in nothing but this prefix are enough to tell by comparison which of several
// edits survived.
InteractivePanelSpec sheetWithPrefix(const QString& prefix)
{
    InteractivePanelSpec spec;
    spec.reviewPrefix = prefix;
    return spec;
}

TEST_F(PanelsStoreTest, PositionTextNamesThePlaceAmongAllPanels)
{
    EXPECT_EQ(store.selectedPanelPositionText(), QString::fromUtf8("\u2014"));
    QList<PanelDefinition> panels;
    for (int i = 0; i < 7; ++i)
        panels << samplePanel(QString::number(i));
    // A hidden panel still counts: the panel at index 2 reads "3 of 7", where skipping the hidden
    // one would give "2 of 6".
    panels[1].isHiddenFromNavigation = true;
    loadPanels(panels);
    store.setSelectedPanelID(panels[2].id);
    EXPECT_EQ(store.selectedPanelPositionText(), "3 of 7");
    // An id that belongs to no panel gives the same dash as having no selection at all.
    store.setSelectedPanelID(QStringLiteral("gone"));
    EXPECT_EQ(store.selectedPanelPositionText(), QString::fromUtf8("\u2014"));
}

TEST_F(PanelsStoreTest, NewPanelsAreAppendedSelectedAndSaved)
{
    sandbox.load();
    QSignalSpy selected(&store, &PanelsStore::selectedPanelIDChanged);
    store.addPanel();
    store.addInteractivePanel();
    ASSERT_EQ(stored().size(), 2);
    const PanelDefinition standard = stored()[0];
    EXPECT_EQ(standard.title, "New Panel");
    EXPECT_EQ(standard.accentHex, "#3B82F6");
    EXPECT_EQ(standard.kind, PanelKind::standard);
    // 36 characters are a UUID's 32 hex digits and four hyphens, so the id carries no braces.
    EXPECT_EQ(standard.id.size(), 36);
    EXPECT_EQ(standard.id, standard.id.toUpper());
    const PanelDefinition interactive = stored()[1];
    EXPECT_EQ(interactive.title, "New Interactive Panel");
    EXPECT_EQ(interactive.accentHex, "#7F77DD");
    EXPECT_EQ(interactive.interactiveSpec, InteractivePanelSpec());
    EXPECT_EQ(store.selectedPanelID(), interactive.id);
    // One signal for each added panel: the first is selected too, before the second takes over.
    EXPECT_EQ(selected.count(), 2);
    // The new panel carries a default specification of its own, but creating it does not count as
    // customising, so nothing is stored for its id.
    EXPECT_FALSE(store.customInteractiveSpec(interactive.id));
}

TEST_F(PanelsStoreTest, DeletingSavesAVersionFirstAndSelectsTheFirstRemaining)
{
    PanelDefinition twin = samplePanel("Twin");
    const PanelDefinition other = samplePanel("Other", 4);
    // The same panel is listed twice under one id. Deleting goes by id and takes both entries, yet
    // leaves a single version file.
    loadPanels({other, twin, twin});
    store.setSelectedPanelID(twin.id);
    store.deleteSelectedPanel();
    EXPECT_EQ(store.panels(), QList<PanelDefinition>{other});
    EXPECT_EQ(store.selectedPanelID(), other.id);
    // The working buttons must follow the selection, or a later edit would start from those of the
    // deleted panel.
    EXPECT_EQ(store.workingButtons(), other.buttons);
    EXPECT_EQ(BackupManager::panelVersionFiles(sandbox.backupsFolder() + "/Panels/Twin").size(), 1);

    // With the last panel gone there is nothing to select, and the empty list is saved as well.
    store.deleteSelectedPanel();
    EXPECT_TRUE(store.panels().isEmpty());
    EXPECT_FALSE(store.selectedPanelID());
    EXPECT_TRUE(stored().isEmpty());
}

TEST_F(PanelsStoreTest, RenamingToTheSameTitleSavesNothingAndInEditModeKeepsTheWorkingCopy)
{
    const PanelDefinition panel = samplePanel("Knee");
    loadPanels({panel});
    // Changing the file behind the store's back makes a save visible: had the rename written
    // anything, the loaded panel would have replaced the empty list.
    sandbox.writePanelsFile("[]");
    store.renameSelectedPanel("Knee");
    EXPECT_EQ(sandbox.readPanelsFile(), "[]");

    store.setEditing(true);
    store.beginEditSession();
    QList<PanelButton> working = store.workingButtons();
    working[0].label = QStringLiteral("changed");
    store.setWorkingButtons(working);
    // The title is kept with its outer spaces, and the unsaved label of the working copy goes to
    // disk with it although the edit session is still open.
    store.renameSelectedPanel(" Knee exam ");
    ASSERT_EQ(stored().size(), 1);
    EXPECT_EQ(stored()[0].title, " Knee exam ");
    EXPECT_EQ(stored()[0].buttons[0].label, "changed");
}

TEST_F(PanelsStoreTest, HidingTheSelectedPanelMovesTheSelectionToTheFirstVisibleOther)
{
    PanelDefinition a = samplePanel("A"), b = samplePanel("B"), c = samplePanel("C");
    // B starts out hidden, so once A is hidden too there is no visible panel to move to and the
    // selection ends up empty instead of landing on a hidden panel.
    b.isHiddenFromNavigation = true;
    loadPanels({a, b, c});
    store.setPanelVisibleInNavigation(c.id, false);
    EXPECT_EQ(store.selectedPanelID(), a.id);
    store.setPanelVisibleInNavigation(a.id, false);
    EXPECT_FALSE(store.selectedPanelID());
    store.setPanelVisibleInNavigation(b.id, true);
    EXPECT_FALSE(stored()[1].isHiddenFromNavigation);
    EXPECT_TRUE(stored()[0].isHiddenFromNavigation);
}

// The cases sit on both sides of the limit. Losing three panels forces a snapshot (10 to 7, 5 to
// 2), losing two does not (10 to 8, 5 to 3) unless that is most of a short list (3 to 1), and a
// growing list never does. Every case gets its own sandbox, so the snapshots counted are its own.
TEST(PanelsStoreSnapshotTest, ASnapshotIsForcedWhenManyPanelsGo)
{
    struct Case {
        int before;
        int after;
        bool snapshot;
    };
    for (const Case& c : {Case{10, 7, true}, Case{10, 8, false}, Case{3, 1, true}, Case{5, 3, false},
                          Case{5, 2, true}, Case{2, 5, false}}) {
        StoreSandbox s;
        // With automatic backups off, a snapshot that turns up can be put down to the removal.
        s.settings.setAutoBackupEnabled(false);
        QList<PanelDefinition> panels;
        for (int i = 0; i < c.before; ++i)
            panels << samplePanel(QString::number(i));
        s.writePanels(panels);
        s.load();
        // Runs for the growing case alone, where 2 panels become 5; in the others the list is
        // already longer than the target and is cut below.
        while (s.store.panels().size() < c.after)
            s.store.setPanels(s.store.panels() + QList<PanelDefinition>{samplePanel("new")});
        s.store.setPanels(s.store.panels().mid(0, c.after));
        s.store.save();
        const QStringList names = s.snapshotNames();
        EXPECT_EQ(names.size(), c.snapshot ? 1 : 0) << c.before << " -> " << c.after;
        if (c.snapshot) {
            EXPECT_TRUE(names.first().endsWith(" (before panels removed)"));
        }
    }
}

TEST_F(PanelsStoreTest, AnAutomaticSnapshotIsTakenWhenDueBeforeTheFileIsReplaced)
{
    loadPanels({samplePanel("First")});
    // These bytes are what the snapshot must contain; had it been taken after the save, it would
    // hold the added panel as well.
    const QByteArray before = sandbox.readPanelsFile();
    store.addPanel();
    ASSERT_EQ(sandbox.snapshotNames().size(), 1);
    QFile copy(sandbox.backupsFolder() + "/Snapshots/" + sandbox.snapshotNames().first() + "/panels.json");
    copy.open(QIODevice::ReadOnly);
    EXPECT_EQ(copy.readAll(), before);
    // The snapshot just taken means none is due yet, so a second save right after it adds no
    // other.
    store.addPanel();
    EXPECT_EQ(sandbox.snapshotNames().size(), 1);
}

TEST_F(PanelsStoreTest, RepairPutsTheStoredSpecificationIntoABrokenPanelOnly)
{
    InteractivePanelSpec spec;
    spec.reviewPrefix = QStringLiteral("Review:");
    // Four kinds of panel meet the same stored sheet: interactive without a specification,
    // standard without buttons, standard with buttons, and interactive with a default
    // specification. What differs in the outcome thus comes from the panel itself.
    PanelDefinition broken = samplePanel("Broken", 0);
    broken.kind = PanelKind::interactive;
    PanelDefinition emptyStandard = samplePanel("Empty", 0);
    PanelDefinition fullStandard = samplePanel("Full", 2);
    PanelDefinition healthy = samplePanel("Healthy", 0);
    healthy.kind = PanelKind::interactive;
    healthy.interactiveSpec = InteractivePanelSpec();
    // Stored ahead of loading, because the repair takes place while the panels are loaded.
    for (const PanelDefinition& p : {broken, emptyStandard, fullStandard, healthy})
        store.storeCustomInteractiveSpec(spec, p.id);

    loadPanels({broken, emptyStandard, fullStandard, healthy});

    const QList<PanelDefinition> panels = stored();
    EXPECT_EQ(panels[0].interactiveSpec, spec);
    // A standard panel without buttons is turned interactive as well as given the sheet; the one
    // with two buttons stays untouched.
    EXPECT_EQ(panels[1].kind, PanelKind::interactive);
    EXPECT_EQ(panels[1].interactiveSpec, spec);
    EXPECT_EQ(panels[2], fullStandard);
    EXPECT_EQ(panels[3], healthy);
    // False means nothing was applied: this panel already has a specification, and the next id
    // belongs to no panel.
    EXPECT_FALSE(store.applyCustomInteractiveSpec(healthy.id));
    EXPECT_FALSE(store.applyCustomInteractiveSpec(QStringLiteral("unknown")));
}

TEST_F(PanelsStoreTest, CustomSpecificationsSurviveAndReplaceAnUnreadableStoredValue)
{
    sandbox.reporting.defaults.set(QStringLiteral("settings.customInteractiveSpecs"), QByteArray("{not json"));
    EXPECT_FALSE(store.customInteractiveSpec("A"));
    InteractivePanelSpec spec;
    spec.hideValues = true;
    loadPanels({});
    // An update for an id not in the list must not write, so even the unreadable value stays as it
    // is.
    store.updateInteractiveSpec(spec, QStringLiteral("unknown"));
    EXPECT_EQ(sandbox.reporting.defaults.dataValue(QStringLiteral("settings.customInteractiveSpecs")), "{not json");

    PanelDefinition panel = samplePanel("I", 0);
    store.setPanels({panel});
    // The first sheet for a real panel replaces the unreadable value instead of failing on it.
    store.updateInteractiveSpec(spec, panel.id);
    EXPECT_EQ(store.customInteractiveSpec(panel.id), spec);
    EXPECT_EQ(stored()[0].interactiveSpec, spec);
    // An update sets the specification and leaves the kind alone.
    EXPECT_EQ(stored()[0].kind, PanelKind::standard);
}

// An edit of a panel's sheet hands it over and returns: the store answers with the new sheet at
// once, the defaults get it only afterwards, and of quick edits the last one is what stays.
TEST_F(PanelsStoreTest, ASheetEditReturnsBeforeTheSheetIsStoredAndTheLastEditStays)
{
    PanelDefinition panel = samplePanel("I", 0);
    panel.kind = PanelKind::interactive;
    panel.interactiveSpec = sheetWithPrefix("First");
    loadPanels({panel});
    // Puts a first sheet on disk, so that the later checks compare against a known stored value.
    store.updateInteractiveSpec(*panel.interactiveSpec, panel.id);
    ASSERT_EQ(customSpecOnDisk(panel.id), panel.interactiveSpec);
    const QByteArray before = sandbox.reporting.defaults.dataValue(customSpecsKey);

    // A started but unfinished promise stands in for a slow disk: saves held on its future wait
    // until finish() is called, which lets the test look at the store in between.
    QPromise<void> disk;
    disk.start();
    store.holdSaves(disk.future());
    store.updateInteractiveSpec(sheetWithPrefix("Second"), panel.id);
    store.updateInteractiveSpec(sheetWithPrefix("Third"), panel.id);
    EXPECT_EQ(store.customInteractiveSpec(panel.id), sheetWithPrefix("Third"));
    EXPECT_EQ(sandbox.reporting.defaults.dataValue(customSpecsKey), before) << "the sheet was stored inside the edit";

    disk.finish();
    EXPECT_EQ(customSpecOnDisk(panel.id), sheetWithPrefix("Third"));
}

// A sheet with a number JSON cannot hold leaves the panel's stored sheet as it was, and keeps
// no later sheet of another panel from being stored with it.
TEST_F(PanelsStoreTest, ASheetThatCannotBeEncodedLeavesTheStoredOneAndOthersAreStoredStill)
{
    store.storeCustomInteractiveSpec(sheetWithPrefix("Kept"), QStringLiteral("A"));
    ASSERT_EQ(customSpecOnDisk(QStringLiteral("A")), sheetWithPrefix("Kept"));
    InteractivePanelSpec unencodable = sheetWithPrefix("Lost");
    NumericThreshold threshold;
    // JSON has no way to write NaN, so this sheet cannot be turned into text.
    threshold.value = std::numeric_limits<double>::quiet_NaN();
    unencodable.totalThresholds << threshold;

    QPromise<void> disk;
    disk.start();
    // Held back so that both sheets are waiting at the same time, with the one that fails ahead of
    // the good one.
    store.holdSaves(disk.future());
    store.storeCustomInteractiveSpec(unencodable, QStringLiteral("A"));
    store.storeCustomInteractiveSpec(sheetWithPrefix("Other"), QStringLiteral("B"));
    disk.finish();
    EXPECT_EQ(customSpecOnDisk(QStringLiteral("A")), sheetWithPrefix("Kept"));
    EXPECT_EQ(customSpecOnDisk(QStringLiteral("B")), sheetWithPrefix("Other"));
}

TEST_F(PanelsStoreTest, SpecificationUpdatesTakeThePanelsOwnIdAndSpecificationEvenWhenAListenerReplacesThePanels)
{
    PanelDefinition panel = samplePanel("I", 0);
    panel.interactiveSpec = InteractivePanelSpec();
    panel.interactiveSpec->hideValues = true;
    panel.questionnaireSpec = QuestionnaireSpec();
    loadPanels({panel});
    // A listener that puts a fresh copy of the list in place of the one the update works on.
    bool replacing = false;
    const auto rebuild = QObject::connect(&store, &PanelsStore::panelsChanged, &store, [this, &replacing] {
        // Putting the copy in place announces a change again; without this flag the listener would
        // call itself without end.
        if (replacing)
            return;
        replacing = true;
        QList<PanelDefinition> copy = store.panels();
        // The copy shares its storage with the store's list until detached. With storage of its
        // own, it really replaces the elements the update started from.
        copy.detach();
        store.setPanels(copy);
        replacing = false;
    });
    // Id and sheet are both taken from the list that the listener swaps during the call, so the
    // update must not depend on that list staying in place.
    store.updateInteractiveSpec(*store.panels().first().interactiveSpec, store.panels().first().id);
    store.updateQuestionnaireSpec(*store.panels().first().questionnaireSpec, store.panels().first().id);
    // The listener refers to a local flag, while the store belongs to the fixture and outlives it.
    QObject::disconnect(rebuild);
    EXPECT_EQ(store.customInteractiveSpec(panel.id), panel.interactiveSpec);
    EXPECT_EQ(stored()[0].interactiveSpec, panel.interactiveSpec);
    EXPECT_EQ(stored()[0].questionnaireSpec, panel.questionnaireSpec);
}

} // namespace
