#include "StoreSandbox.h"

#include "model/document/DocumentEnums.h"
#include "platform/defaults/UserDefaults.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

class PanelsStoreTest : public ::testing::Test {
protected:
    StoreSandbox sandbox;
    PanelsStore& store = sandbox.store;

    void loadPanels(const QList<PanelDefinition>& panels)
    {
        sandbox.writePanels(panels);
        sandbox.load();
    }
    QList<PanelDefinition> stored() { return sandbox.storedPanels(); }
};

TEST_F(PanelsStoreTest, PositionTextNamesThePlaceAmongAllPanels)
{
    EXPECT_EQ(store.selectedPanelPositionText(), QString::fromUtf8("\u2014"));
    QList<PanelDefinition> panels;
    for (int i = 0; i < 7; ++i)
        panels << samplePanel(QString::number(i));
    panels[1].isHiddenFromNavigation = true;
    loadPanels(panels);
    store.setSelectedPanelID(panels[2].id);
    EXPECT_EQ(store.selectedPanelPositionText(), "3 of 7");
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
    EXPECT_EQ(standard.id.size(), 36);
    EXPECT_EQ(standard.id, standard.id.toUpper());
    const PanelDefinition interactive = stored()[1];
    EXPECT_EQ(interactive.title, "New Interactive Panel");
    EXPECT_EQ(interactive.accentHex, "#7F77DD");
    EXPECT_EQ(interactive.interactiveSpec, InteractivePanelSpec());
    EXPECT_EQ(store.selectedPanelID(), interactive.id);
    EXPECT_EQ(selected.count(), 2);
    EXPECT_FALSE(store.customInteractiveSpec(interactive.id));
}

TEST_F(PanelsStoreTest, DeletingSavesAVersionFirstAndSelectsTheFirstRemaining)
{
    PanelDefinition twin = samplePanel("Twin");
    const PanelDefinition other = samplePanel("Other", 4);
    loadPanels({other, twin, twin});
    store.setSelectedPanelID(twin.id);
    store.deleteSelectedPanel();
    EXPECT_EQ(store.panels(), QList<PanelDefinition>{other});
    EXPECT_EQ(store.selectedPanelID(), other.id);
    EXPECT_EQ(store.workingButtons(), other.buttons);
    EXPECT_EQ(BackupManager::panelVersionFiles(sandbox.backupsFolder() + "/Panels/Twin").size(), 1);

    store.deleteSelectedPanel();
    EXPECT_TRUE(store.panels().isEmpty());
    EXPECT_FALSE(store.selectedPanelID());
    EXPECT_TRUE(stored().isEmpty());
}

TEST_F(PanelsStoreTest, RenamingToTheSameTitleSavesNothingAndInEditModeKeepsTheWorkingCopy)
{
    const PanelDefinition panel = samplePanel("Knee");
    loadPanels({panel});
    sandbox.writePanelsFile("[]");
    store.renameSelectedPanel("Knee");
    EXPECT_EQ(sandbox.readPanelsFile(), "[]");

    store.setEditing(true);
    store.beginEditSession();
    QList<PanelButton> working = store.workingButtons();
    working[0].label = QStringLiteral("changed");
    store.setWorkingButtons(working);
    store.renameSelectedPanel(" Knee exam ");
    ASSERT_EQ(stored().size(), 1);
    EXPECT_EQ(stored()[0].title, " Knee exam ");
    EXPECT_EQ(stored()[0].buttons[0].label, "changed");
}

TEST_F(PanelsStoreTest, HidingTheSelectedPanelMovesTheSelectionToTheFirstVisibleOther)
{
    PanelDefinition a = samplePanel("A"), b = samplePanel("B"), c = samplePanel("C");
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
        s.settings.setAutoBackupEnabled(false);
        QList<PanelDefinition> panels;
        for (int i = 0; i < c.before; ++i)
            panels << samplePanel(QString::number(i));
        s.writePanels(panels);
        s.load();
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
    const QByteArray before = sandbox.readPanelsFile();
    store.addPanel();
    ASSERT_EQ(sandbox.snapshotNames().size(), 1);
    QFile copy(sandbox.backupsFolder() + "/Snapshots/" + sandbox.snapshotNames().first() + "/panels.json");
    copy.open(QIODevice::ReadOnly);
    EXPECT_EQ(copy.readAll(), before);
    store.addPanel();
    EXPECT_EQ(sandbox.snapshotNames().size(), 1);
}

TEST_F(PanelsStoreTest, RepairPutsTheStoredSpecificationIntoABrokenPanelOnly)
{
    InteractivePanelSpec spec;
    spec.reviewPrefix = QStringLiteral("Review:");
    PanelDefinition broken = samplePanel("Broken", 0);
    broken.kind = PanelKind::interactive;
    PanelDefinition emptyStandard = samplePanel("Empty", 0);
    PanelDefinition fullStandard = samplePanel("Full", 2);
    PanelDefinition healthy = samplePanel("Healthy", 0);
    healthy.kind = PanelKind::interactive;
    healthy.interactiveSpec = InteractivePanelSpec();
    for (const PanelDefinition& p : {broken, emptyStandard, fullStandard, healthy})
        store.storeCustomInteractiveSpec(spec, p.id);

    loadPanels({broken, emptyStandard, fullStandard, healthy});

    const QList<PanelDefinition> panels = stored();
    EXPECT_EQ(panels[0].interactiveSpec, spec);
    EXPECT_EQ(panels[1].kind, PanelKind::interactive);
    EXPECT_EQ(panels[1].interactiveSpec, spec);
    EXPECT_EQ(panels[2], fullStandard);
    EXPECT_EQ(panels[3], healthy);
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
    store.updateInteractiveSpec(spec, QStringLiteral("unknown"));
    EXPECT_EQ(sandbox.reporting.defaults.dataValue(QStringLiteral("settings.customInteractiveSpecs")), "{not json");

    PanelDefinition panel = samplePanel("I", 0);
    store.setPanels({panel});
    store.updateInteractiveSpec(spec, panel.id);
    EXPECT_EQ(store.customInteractiveSpec(panel.id), spec);
    EXPECT_EQ(stored()[0].interactiveSpec, spec);
    EXPECT_EQ(stored()[0].kind, PanelKind::standard);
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
        if (replacing)
            return;
        replacing = true;
        QList<PanelDefinition> copy = store.panels();
        copy.detach();
        store.setPanels(copy);
        replacing = false;
    });
    store.updateInteractiveSpec(*store.panels().first().interactiveSpec, store.panels().first().id);
    store.updateQuestionnaireSpec(*store.panels().first().questionnaireSpec, store.panels().first().id);
    QObject::disconnect(rebuild);
    EXPECT_EQ(store.customInteractiveSpec(panel.id), panel.interactiveSpec);
    EXPECT_EQ(stored()[0].interactiveSpec, panel.interactiveSpec);
    EXPECT_EQ(stored()[0].questionnaireSpec, panel.questionnaireSpec);
}

} // namespace
