/*
 * Covers the commands that change several buttons at once, the setters for a single field, the
 * editor's save and the stepping apart of overlapping buttons. The fixture loads one panel of
 * three buttons and starts editing, so by default a command changes the working copy, and settle
 * brings the change into the file. Tests for behaviour outside edit mode first leave it and, where
 * saving matters, end the session. Besides the buttons they compare undo steps, pending commits
 * and toasts, because the commands differ in which of these they cause.
 */
#include "EditingFixture.h"

#include "store/BackupManager.h"

#include <cmath>
#include <limits>

namespace {

class BatchEditsTest : public EditingFixture {
protected:
    // Tests reach the buttons by position in the panel as well: wide is 0, left is 1 and far is 2.
    // The panel is built from the three, so it has to be declared after them. far has the default
    // size of 60 by 30.
    PanelButton wide = makeButton(100, 50, 80, 40), left = makeButton(0, 60, 40, 20), far = makeButton(200, 300);
    PanelDefinition panel = panelWith({wide, left, far});

    void SetUp() override
    {
        load({panel});
        startEditing();
    }
    // For an unknown id it returns a button at (-1, -1) instead of failing, so a missing button
    // shows up as wrong values in the comparison that follows.
    PanelButton working(const QUuid& id) const
    {
        for (const PanelButton& button : store.workingButtons()) {
            if (button.id == id)
                return button;
        }
        return makeButton(-1, -1);
    }
};

TEST_F(BatchEditsTest, ResizingRoundsToTheGridAndNamesTheSizeAskedFor)
{
    // The third id belongs to no button, yet the toast counts it: it reports the size of the
    // selection, not the number of buttons changed.
    store.setSelection({wide.id, left.id, QUuid::createUuid()});
    store.resizeSelection(45, 25, 10);
    // On a grid of 10, 45 becomes 50 and 25 becomes 30, halves going up. The toast still names 45
    // by 25.
    EXPECT_DOUBLE_EQ(working(wide.id).width, 50);
    EXPECT_DOUBLE_EQ(working(left.id).height, 30);
    EXPECT_DOUBLE_EQ(working(far.id).width, 60);
    EXPECT_TRUE(showsToast(QString::fromUtf8("Resized 3 buttons to 45\u00D725"), Toast::Style::success));
    EXPECT_EQ(store.undoStack().size(), 1);

    // An empty selection gets a warning and adds no undo step.
    store.setSelection({});
    store.resizeSelection(40, 20, 10);
    EXPECT_TRUE(showsToast("No buttons selected", Toast::Style::warning));
    EXPECT_EQ(store.undoStack().size(), 1);
}

// The reference keeps its size and the others take it over. With three buttons selected and one of
// them the reference, the toast counts 2. Without a last resized button the reference is the first
// in reading order, and the toast gives no count.
TEST_F(BatchEditsTest, MatchingFollowsTheLastResizedButtonOrElseReadingOrder)
{
    const struct {
        const char* name;
        void (PanelsStore::*match)();
        bool lastEditedIsWide;
        QString toast;
        double leftWidth, leftHeight, wideWidth;
    } cases[] = {
        {"width by last resized", &PanelsStore::matchWidth, true, "Matched 2 buttons to width 80pt", 80, 20, 80},
        {"height by last resized", &PanelsStore::matchHeight, true, "Matched 2 buttons to height 40pt", 40, 40, 80},
        {"size by last resized", &PanelsStore::matchSize, true, QString::fromUtf8("Matched 2 buttons to 80\u00D740pt"), 80,
         40, 80},
        // (100, 50) comes before (0, 60) in reading order.
        {"width by reading order", &PanelsStore::matchWidth, false, "Matched width to 80pt", 80, 20, 80},
        {"height by reading order", &PanelsStore::matchHeight, false, "Matched height to 40pt", 40, 40, 80},
        {"size by reading order", &PanelsStore::matchSize, false, QString::fromUtf8("Matched size to 80\u00D740pt"), 80,
         40, 80},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the original sizes back, or every case after the first would find the buttons
        // already matched.
        store.setWorkingButtons(panel.buttons);
        store.setSelection({wide.id, left.id, far.id});
        store.setLastEditedButtonID(c.lastEditedIsWide ? std::optional<QUuid>(wide.id) : std::nullopt);
        (store.*c.match)();
        EXPECT_TRUE(showsToast(c.toast, Toast::Style::success));
        EXPECT_DOUBLE_EQ(working(left.id).width, c.leftWidth);
        EXPECT_DOUBLE_EQ(working(left.id).height, c.leftHeight);
        EXPECT_DOUBLE_EQ(working(wide.id).width, c.wideWidth);
    }
}

TEST_F(BatchEditsTest, MatchingTheReferenceAloneRecordsAStepButSaysNothing)
{
    store.setSelection({wide.id});
    store.setLastEditedButtonID(wide.id);
    // Clears any earlier toast, so that one seen below could only come from the matching.
    sandbox.toasts.dismiss();
    store.matchWidth();
    EXPECT_TRUE(showsNoToast());
    EXPECT_EQ(store.undoStack().size(), 1);
    EXPECT_TRUE(store.hasPendingCommit());

    // With no known button in the selection there is no reference, so not even an undo step is
    // added and the count stays at 1.
    store.setSelection({QUuid::createUuid()});
    store.matchSize();
    EXPECT_TRUE(showsNoToast());
    EXPECT_EQ(store.undoStack().size(), 1);
}

TEST_F(BatchEditsTest, FontSizesStepAndClampWithoutUndo)
{
    store.setSelection({wide.id});
    // Steps count from 14, the size the button starts with.
    store.adjustFontSizeForSelection(1);
    EXPECT_EQ(working(wide.id).fontSize(), 15);
    store.adjustFontSizeForSelection(-2);
    EXPECT_EQ(working(wide.id).fontSize(), 13);

    // Sizes are held between 8 and 72, and fractions inside that range are kept. NaN ends at the
    // upper limit, so it never gets into a button.
    const struct {
        double asked, expected;
    } clamps[] = {{100, 72}, {3, 8}, {std::nan(""), 72}, {-std::numeric_limits<double>::infinity(), 8}, {17.5, 17.5}};
    for (const auto& c : clamps) {
        store.setFontSizeForSelection(c.asked);
        EXPECT_EQ(working(wide.id).fontSize(), c.expected) << c.asked;
    }
    EXPECT_TRUE(store.undoStack().isEmpty());

    // The commit clears what was pending. One step up from 72 is clamped back to 72, which is no
    // change, so nothing new waits to be saved.
    store.setFontSizeForSelection(72);
    store.commitWorkingButtons();
    store.adjustFontSizeForSelection(1);
    EXPECT_FALSE(store.hasPendingCommit());

    // With editing switched off, the setter leaves the working copy at 72.
    store.setEditing(false);
    store.setFontSizeForSelection(20);
    EXPECT_EQ(working(wide.id).fontSize(), 72);
}

TEST_F(BatchEditsTest, TheCommonFontSizeAllowsATinyDifference)
{
    QList<PanelButton> buttons = panel.buttons;
    // A difference of 0.00005 still counts as the same size, and the answer is the plain 14. A
    // whole point, as between 12 and 13 below, gives no common size.
    buttons[1].setFontSize(14.00005);
    store.setWorkingButtons(buttons);
    store.setSelection({wide.id, left.id});
    EXPECT_EQ(store.selectedFontSize(), 14);
    buttons[0].setFontSize(12);
    buttons[1].setFontSize(13);
    store.setWorkingButtons(buttons);
    EXPECT_EQ(store.selectedFontSize(), std::nullopt);
    store.setSelection({});
    EXPECT_EQ(store.selectedFontSize(), std::nullopt);
}

TEST_F(BatchEditsTest, SettersTakeUndoAndMirrorOnlyWhenAsked)
{
    const QByteArray before = sandbox.readPanelsFile();
    store.setSelection({left.id});
    // With empty options the label changes in the working copy only: there is no undo step, and
    // the panel keeps "b".
    store.setLabelForSelection(QStringLiteral("Renamed"), {});
    EXPECT_TRUE(store.undoStack().isEmpty());
    EXPECT_EQ(store.panels()[0].buttons[1].label, "b");

    QList<PanelButton> offGrid = store.workingButtons();
    // Moves a button that is not selected, to show how much the mirroring below takes along.
    offGrid[0].x = 103;
    store.setWorkingButtons(offGrid);
    // Mirroring copies the whole working list into the panel, not just the new colour, so the
    // position 103 goes with it unrounded. The file is not touched yet.
    store.setColorHexForSelection(QStringLiteral("#000000"), {.registerUndo = true, .mirrorToPanel = true});
    EXPECT_EQ(store.undoStack().size(), 1);
    EXPECT_EQ(store.panels()[0].buttons, store.workingButtons());
    EXPECT_DOUBLE_EQ(store.panels()[0].buttons[0].x, 103);
    // The text colour follows the background: white on black.
    EXPECT_EQ(store.panels()[0].buttons[1].cachedTextColor(), QColor(Qt::white));
    EXPECT_EQ(sandbox.readPanelsFile(), before);
    // The delayed commit snaps to the grid before writing, so 103 is stored as 100.
    settle();
    EXPECT_EQ(stored()[0].buttons[1].label, "Renamed");
    EXPECT_DOUBLE_EQ(stored()[0].buttons[0].x, 100);
}

TEST_F(BatchEditsTest, SettersOutsideEditModeChangeThePanelAndSaveAfterThePause)
{
    store.setEditing(false);
    store.endEditSession();
    store.setSelection({far.id});
    // Outside edit mode the undo option has no effect. The panel in memory changes at once, the
    // file only after the pause.
    store.setOutputForSelection(QStringLiteral("{{date}}"), {.registerUndo = true});
    store.setImagePathForSelection(std::nullopt, {});
    EXPECT_EQ(store.panels()[0].buttons[2].output, "{{date}}");
    EXPECT_EQ(stored()[0].buttons[2].output, std::nullopt);
    settle();
    EXPECT_EQ(stored()[0].buttons[2].output, "{{date}}");
    EXPECT_TRUE(store.undoStack().isEmpty());
}

TEST_F(BatchEditsTest, OneButtonSettersWriteTheNamedButtonWhateverIsSelected)
{
    // The two selected buttons are the ones that must stay unchanged; the button named in the call
    // is not selected.
    store.setSelection({wide.id, far.id});
    store.setLabelForButton(left.id, QStringLiteral("Only me"), {});
    store.setOutputForButton(left.id, QStringLiteral("{{date}}"), {});
    EXPECT_EQ(working(left.id).label, "Only me");
    EXPECT_EQ(working(left.id).output, "{{date}}");
    EXPECT_EQ(working(wide.id).label, "b");
    EXPECT_EQ(working(far.id).output, std::nullopt);
    EXPECT_TRUE(store.undoStack().isEmpty());
    settle();
    EXPECT_EQ(stored()[0].buttons[1].label, "Only me");

    const QList<PanelButton> before = store.workingButtons();
    // An unknown id changes nothing, so even with undo asked for no step is added. Nothing is
    // pending either, since the earlier edits were committed above.
    store.setLabelForButton(QUuid::createUuid(), QStringLiteral("nobody"), {.registerUndo = true});
    EXPECT_EQ(store.workingButtons(), before);
    EXPECT_TRUE(store.undoStack().isEmpty());
    EXPECT_FALSE(store.hasPendingCommit());
}

TEST_F(BatchEditsTest, TheEditorSaveStoresEmptyFieldsAsNone)
{
    QList<PanelButton> buttons = panel.buttons;
    buttons[0].output = QStringLiteral("old");
    buttons[0].setImagePath(QStringLiteral("/tmp/old.png"));
    store.setWorkingButtons(buttons);
    // Empty strings from the editor are stored as no value, which removes the old output and image
    // path. The size is not part of this save and stays at 80.
    store.updateButton(wide.id, QStringLiteral("Label"), QString(), QString());
    EXPECT_EQ(working(wide.id).label, "Label");
    EXPECT_EQ(working(wide.id).output, std::nullopt);
    EXPECT_EQ(working(wide.id).imagePath(), std::nullopt);
    EXPECT_DOUBLE_EQ(working(wide.id).width, 80);
    EXPECT_EQ(store.undoStack().size(), 1);

    // A save for a button that no longer exists adds no second step.
    store.updateButton(QUuid::createUuid(), QStringLiteral("nobody"), std::nullopt, std::nullopt);
    EXPECT_EQ(store.undoStack().size(), 1);
}

TEST_F(BatchEditsTest, TheEditorSaveOutsideEditModeKeepsAVersionAndWritesAtOnce)
{
    // Without an edit session the save cannot wait for a commit, so the file is read below without
    // settling first.
    store.setEditing(false);
    store.endEditSession();
    store.updateButton(left.id, QStringLiteral("Saved"), QStringLiteral("text"), std::nullopt);
    EXPECT_EQ(stored()[0].buttons[1].label, "Saved");
    // Such a save goes to the quick edit stack, and canUndo takes that stack into account too.
    EXPECT_EQ(store.quickEditUndoStack().size(), 1);
    const QStringList versions = BackupManager::panelVersionFiles(sandbox.backupsFolder() + "/Panels/Panel");
    ASSERT_EQ(versions.size(), 1);
    EXPECT_TRUE(store.canUndo());
}

TEST_F(BatchEditsTest, MovedButtonsAreSteppedClearOfTheOthers)
{
    const PanelButton still = makeButton(0, 0), moved = makeButton(0, 0);
    store.setWorkingButtons({still, moved});
    // The moved button steps diagonally by the grid size. At (10, 10) and (20, 20) it still covers
    // part of the other, which is 30 high; at (30, 30) it only touches its lower edge, which
    // counts as free. Buttons not named in the call stay put, and the call itself adds no undo
    // step and no pending commit.
    store.resolveOverlaps({moved.id}, QSizeF(360, 640), 10);
    EXPECT_DOUBLE_EQ(working(moved.id).x, 30);
    EXPECT_DOUBLE_EQ(working(moved.id).y, 30);
    EXPECT_DOUBLE_EQ(working(still.id).x, 0);
    EXPECT_TRUE(store.undoStack().isEmpty());
    EXPECT_FALSE(store.hasPendingCommit());

    // Pinned in the bottom-right corner it cannot get free and the passes run out.
    const PanelButton corner = makeButton(300, 610), underneath = makeButton(290, 600);
    // At 60 by 30 the corner button ends exactly at 360 and 640, so each step is pushed back
    // inside. The number of passes is limited, or this would loop forever.
    store.setWorkingButtons({corner, underneath});
    store.resolveOverlaps({corner.id}, QSizeF(360, 640), 10);
    EXPECT_DOUBLE_EQ(working(corner.id).x, 300);
    EXPECT_DOUBLE_EQ(working(corner.id).y, 610);
}

} // namespace
