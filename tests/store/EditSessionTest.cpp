/*
 * Checks how the store tidies a panel's buttons and how an edit session carries them from the
 * working copy to the panels file. Two tests call normalizedButtons directly on plain lists. The
 * others start from a session begun on the first of two loaded panels, change the working copy and
 * advance the sandbox's clock by hand, so a delayed commit runs at a known moment. Comparing
 * panels in memory with those in the file tells a change handed back from one saved.
 */
#include "StoreSandbox.h"


#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

PanelButton button(double x, double y, double w = 60, double h = 30)
{
    return PanelButton(QUuid::createUuid(), QStringLiteral("b"), x, y, w, h);
}

struct Frame {
    double x, y, width, height;
};

TEST(NormalisationTest, SnapsHalvesAwayFromZeroAndRaisesSmallSizes)
{
    // With step 10, halves go outwards on both sides of zero: 15 becomes 20 and -15 becomes -20. A
    // width of 14 would snap to 10 but ends at the minimum of 20. Step 0 turns off snapping, not
    // the minimum: x stays 3.3 while width 4 becomes 20.
    const struct {
        Frame in;
        Frame out;
        double step;
    } cases[] = {
        {{14.9, 15, 4, 25}, {10, 20, 20, 30}, 10},
        {{-5, -15, 15, 14}, {-10, -20, 20, 20}, 10},
        {{25, 35, 44.9, 45}, {30, 40, 40, 50}, 10},
        {{14, -14, 15, 26}, {10, -10, 20, 30}, 10},
        {{3.3, 7.7, 4, 25.5}, {3.3, 7.7, 20, 25.5}, 0},
    };
    for (const auto& c : cases) {
        const auto out = PanelsStore::normalizedButtons({button(c.in.x, c.in.y, c.in.width, c.in.height)}, c.step, 1);
        ASSERT_EQ(out.size(), 1);
        EXPECT_DOUBLE_EQ(out[0].x, c.out.x);
        EXPECT_DOUBLE_EQ(out[0].y, c.out.y);
        EXPECT_DOUBLE_EQ(out[0].width, c.out.width);
        EXPECT_DOUBLE_EQ(out[0].height, c.out.height);
    }
}

TEST(NormalisationTest, GivesLaterDuplicatesAFreshIdAndSortsIntoReadingOrder)
{
    PanelButton first = button(100, 50);
    PanelButton duplicate = first;
    duplicate.label = QStringLiteral("later copy");
    duplicate.x = 200;
    const PanelButton left = button(0, 50);
    const PanelButton below = button(0, 60);
    // By top and then left edge, the order becomes left, first and duplicate at y 50, then below
    // at y 60.
    const auto out = PanelsStore::normalizedButtons({first, below, duplicate, left}, 10, 1);
    ASSERT_EQ(out.size(), 4);
    EXPECT_EQ(out[0].id, left.id);
    EXPECT_EQ(out[1].id, first.id);
    EXPECT_EQ(out[1].label, "b");
    EXPECT_EQ(out[2].label, "later copy");
    EXPECT_FALSE(out[2].id.isNull());
    EXPECT_NE(out[2].id, first.id);
    EXPECT_NE(out[2].id, below.id);
    EXPECT_EQ(out[3].id, below.id);

    // Tops half a point apart count as one row and order by their left edges.
    const PanelButton right = button(50, 0);
    const PanelButton lower = button(0, 0.5);
    // Step 0 matters here: snapping would turn 0.5 into 0 and hide the tolerance.
    const auto row = PanelsStore::normalizedButtons({right, lower}, 0, 1);
    EXPECT_EQ(row[0].id, lower.id);
    const PanelButton same1 = button(0, 0), same2 = button(0, 0);
    const auto stable = PanelsStore::normalizedButtons({same1, same2}, 10, 1);
    EXPECT_EQ(stable[0].id, same1.id);
}

class EditSessionTest : public ::testing::Test {
protected:
    StoreSandbox sandbox;
    PanelsStore& store = sandbox.store;
    PanelDefinition first = samplePanel("First", 2);
    PanelDefinition second = samplePanel("Second", 1);

    void SetUp() override
    {
        sandbox.settings.setAutoBackupEnabled(false);
        sandbox.writePanels({first, second});
        sandbox.load();
        store.setEditing(true);
        store.beginEditSession();
    }

    // Index 0 is whichever button is first at the time of the call; a commit can re-sort the
    // working copy.
    void moveFirstButtonTo(double x)
    {
        QList<PanelButton> working = store.workingButtons();
        working[0].x = x;
        store.setWorkingButtons(working);
        store.scheduleCommit(PanelsStore::commitDelay);
    }
    QList<PanelDefinition> stored() { return sandbox.storedPanels(); }
};

TEST_F(EditSessionTest, EditsInQuickSuccessionCommitOnceAfterThePause)
{
    const QByteArray before = sandbox.readPanelsFile();
    moveFirstButtonTo(101);
    sandbox.clock.advance(100ms);
    moveFirstButtonTo(102);
    sandbox.clock.advance(100ms);
    moveFirstButtonTo(133);
    // The last edit came at 200 ms, so the commit is due at 500. An unchanged file at 499 shows
    // that each edit restarted the wait.
    sandbox.clock.advance(299ms);
    EXPECT_EQ(sandbox.readPanelsFile(), before);
    sandbox.clock.advance(1ms);
    // The moved button now stands second in reading order.
    EXPECT_EQ(stored()[0].buttons[1].id, first.buttons[0].id);
    EXPECT_DOUBLE_EQ(stored()[0].buttons[1].x, 130);
    // The commit also puts the snapped and sorted list back into the working copy.
    EXPECT_EQ(store.workingButtons(), stored()[0].buttons);
    EXPECT_FALSE(store.hasPendingCommit());
}

TEST_F(EditSessionTest, ACommitAskedForInOneSessionNeverRunsInTheNext)
{
    moveFirstButtonTo(200);
    const qint64 session = store.editSessionID();
    store.setSelectedPanelID(second.id);
    store.beginEditSession();
    EXPECT_EQ(store.editSessionID(), session + 1);
    // One second is past the commit's delay, so a request that outlived its session would have run
    // by now.
    sandbox.clock.advance(1s);
    EXPECT_EQ(store.workingButtons(), second.buttons);
    // The first panel received its working copy in memory when the panel changed.
    EXPECT_DOUBLE_EQ(store.panels()[0].buttons[1].x, 200);
    EXPECT_EQ(stored()[0], first);
}

TEST_F(EditSessionTest, ChangingPanelInEditModeHandsTheWorkingCopyBackAndClearsSelection)
{
    store.setSelection({first.buttons[0].id});
    store.setLastEditedButtonID(first.buttons[0].id);
    moveFirstButtonTo(14);
    store.setSelectedPanelID(second.id);
    // 14 comes back as 10: handing the working copy back snaps it to the grid too.
    EXPECT_DOUBLE_EQ(store.panels()[0].buttons[0].x, 10);
    EXPECT_EQ(store.workingButtons(), second.buttons);
    EXPECT_TRUE(store.selection().isEmpty());
    EXPECT_FALSE(store.lastEditedButtonID());
    EXPECT_FALSE(store.hasPendingCommit());
}

TEST_F(EditSessionTest, UndoStepsStayWithThePanelTheyWereTakenOn)
{
    // A new panel made during edit mode begins no session; an undo there must not bring back
    // the buttons of the panel before it.
    store.pushUndo();
    moveFirstButtonTo(300);
    store.addPanel();
    EXPECT_TRUE(store.undoStack().isEmpty());
    store.undoEdit();
    EXPECT_TRUE(store.workingButtons().isEmpty());
    // Assigning the selected panel again keeps them.
    store.setSelectedPanelID(first.id);
    store.pushUndo();
    store.setSelectedPanelID(first.id);
    EXPECT_EQ(store.undoStack().size(), 1);
}

TEST_F(EditSessionTest, EndingTheSessionCommitsSavesAndClears)
{
    moveFirstButtonTo(37);
    store.setUndoStack({store.workingButtons()});
    store.setSelection({first.buttons[0].id});
    store.setEditing(false);
    store.endEditSession();
    // The clock has not moved since the edit, so ending the session commits at once instead of
    // waiting out the delay.
    EXPECT_DOUBLE_EQ(stored()[0].buttons[1].x, 40);
    EXPECT_TRUE(store.workingButtons().isEmpty());
    EXPECT_TRUE(store.selection().isEmpty());
    EXPECT_TRUE(store.undoStack().isEmpty());
    // A request still pending would run now, against an emptied working copy.
    sandbox.clock.advance(1s);
    EXPECT_DOUBLE_EQ(stored()[0].buttons[1].x, 40);
}

TEST_F(EditSessionTest, WithoutASelectedPanelNothingIsCommittedOrCleared)
{
    moveFirstButtonTo(50);
    store.setSelectedPanelID(std::nullopt);
    const QByteArray before = sandbox.readPanelsFile();
    store.setWorkingButtons({button(1, 1)});
    store.endEditSession();
    // With no panel to take the buttons, the working copy is kept rather than lost.
    EXPECT_EQ(store.workingButtons().size(), 1);
    store.scheduleCommit();
    sandbox.clock.advance(1s);
    EXPECT_EQ(sandbox.readPanelsFile(), before);
}

TEST_F(EditSessionTest, TheFloatingButtonIsDroppedWhenAnyPanelIsSelected)
{
    store.setEditing(false);
    store.setFloatingButtonID(first.buttons[0].id);
    // The first panel is already selected. Unlike the undo steps, the floating button does not
    // survive assigning the same panel again.
    store.setSelectedPanelID(first.id);
    EXPECT_FALSE(store.floatingButtonID());
}

} // namespace
