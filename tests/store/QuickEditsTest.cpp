/*
 * Checks button edits made directly on a panel against the same calls made in edit mode. Outside
 * edit mode a change is in the panels file when the call returns, and its undo step goes on the
 * quick stack. In edit mode it goes to the working buttons and the session's own undo stack, and
 * reaches the file later. The tests also follow the floating button, which can be dragged after a
 * copy or paste, and the rules that keep buttons on the grid and inside the canvas.
 */
#include "EditingFixture.h"

#include <algorithm>

namespace {

class QuickEditsTest : public EditingFixture {
protected:
    // The two buttons lie far enough apart not to overlap. They come before the panels because the
    // first panel is built from them.
    PanelButton a = makeButton(0, 0), b = makeButton(100, 100);
    PanelDefinition first = panelWith({a, b}, "First");
    PanelDefinition second = panelWith({makeButton(0, 0)}, "Second");

    void SetUp() override { load({first, second}); }

    // Reads the store's list in memory, whereas storedButton reads the file; comparing the two
    // tells a change made from a change saved.
    QList<PanelButton> buttonsOf(qsizetype panel) const { return store.panels()[panel].buttons; }
    // Looks in the first stored panel and dereferences the match unchecked, so the id must exist
    // there.
    PanelButton storedButton(const QUuid& id)
    {
        const QList<PanelButton> buttons = stored()[0].buttons;
        return *std::find_if(buttons.begin(), buttons.end(), [&id](const PanelButton& x) { return x.id == id; });
    }
};

TEST_F(QuickEditsTest, OutsideEditModeAnEditIsSavedWithinTheCall)
{
    store.setColor(QStringLiteral("#FF0000"), {a.id}, true);
    EXPECT_EQ(storedButton(a.id).colorHex, "#FF0000");
    EXPECT_EQ(store.quickEditUndoStack().size(), 1);

    startEditing();
    store.setColor(QStringLiteral("#00FF00"), {a.id}, true);
    // Read before settling, the file still has the colour from the quick edit; the new one is in
    // the working copy alone.
    EXPECT_EQ(storedButton(a.id).colorHex, "#FF0000");
    EXPECT_TRUE(store.quickEditUndoStack().isEmpty());
    EXPECT_EQ(store.undoStack().size(), 1);
    settle();
    EXPECT_EQ(storedButton(a.id).colorHex, "#00FF00");
}

TEST_F(QuickEditsTest, TheQuickUndoStackKeepsFiftyStepsAndRestoresThePanelThatChanged)
{
    // Asks for widths 50, 60 and so on up to 550. That is one step more than the stack holds, so
    // the record of the original size drops out.
    for (int step = 1; step <= 51; ++step)
        store.setSize(40.0 + step * 10, 20, {b.id}, 10);
    EXPECT_EQ(store.quickEditUndoStack().size(), 50);
    // The edits belong to the first panel. Undoing with the second one selected shows that a step
    // goes back to its own panel, not to the selected one.
    store.setSelectedPanelID(second.id);
    // Sixty calls for fifty steps: the surplus ones find an empty stack and change nothing.
    for (int step = 0; step < 60; ++step)
        store.undo();
    EXPECT_FALSE(store.canUndo());
    // Back to the size after the first edit: the step before it was dropped.
    EXPECT_DOUBLE_EQ(storedButton(b.id).width, 50);
    EXPECT_EQ(stored()[1], second);
}

TEST_F(QuickEditsTest, QuickUndoAndEditUndoAreSeparate)
{
    store.setColor(QStringLiteral("#FF0000"), {a.id}, true);
    ASSERT_TRUE(store.canUndo());
    startEditing();
    EXPECT_FALSE(store.canUndo());
    store.setColor(QStringLiteral("#00FF00"), {a.id}, true);
    // Goes back to red, the colour the session started with, and no further: the quick edit made
    // before it cannot be undone from here.
    store.undo();
    EXPECT_EQ(store.workingButtons()[0].colorHex, "#FF0000");
    EXPECT_TRUE(store.quickEditUndoStack().isEmpty());
    // Leaving edit mode drops the session's steps, so the next edit is the first on the quick
    // stack.
    store.setEditing(false);
    store.endEditSession();
    EXPECT_FALSE(store.canUndo());
    store.setColor(QStringLiteral("#0000FF"), {a.id}, true);
    EXPECT_TRUE(store.undoStack().isEmpty());
    EXPECT_EQ(store.quickEditUndoStack().size(), 1);
}

TEST_F(QuickEditsTest, ADuplicateFloatsUntilItsUndoTakesItAway)
{
    store.duplicateButtons({b.id}, 10, 10);
    ASSERT_EQ(buttonsOf(0).size(), 3);
    const PanelButton copy = buttonsOf(0)[2];
    EXPECT_EQ(store.floatingButtonID(), copy.id);
    // The original lies at 100 and the copy is shifted by the 10 passed in.
    EXPECT_DOUBLE_EQ(copy.x, 110);
    EXPECT_TRUE(showsToast("Drag the copy into place, then click anywhere else to finish.", Toast::Style::info));
    EXPECT_EQ(stored()[0].buttons.size(), 3);

    // Undo must also clear the floating id, which would otherwise name a button that is gone.
    store.undo();
    EXPECT_EQ(buttonsOf(0), first.buttons);
    EXPECT_FALSE(store.floatingButtonID());
}

TEST_F(QuickEditsTest, AFloatingDragSnapsClampsAndSlidesClear)
{
    startEditing();
    // In edit mode the request is ignored, so no button starts to float.
    store.startFloatingMove(b.id);
    EXPECT_FALSE(store.floatingButtonID());
    store.setEditing(false);
    store.endEditSession();

    store.startFloatingMove(b.id);
    EXPECT_TRUE(showsToast("Drag the button into place, then click anywhere else to finish.", Toast::Style::info));
    const QByteArray before = sandbox.readPanelsFile();
    // From (100, 100) this leads to (104, 96), which snaps back to where it was on a grid of 10.
    // As nothing moved, there is neither a save nor an undo step.
    store.moveFloatingButton({4, -4}, 10);
    EXPECT_EQ(sandbox.readPanelsFile(), before);
    EXPECT_TRUE(store.quickEditUndoStack().isEmpty());

    // 106 is nearer to 110 than to 100, so this time the button moves and is saved.
    store.moveFloatingButton({6, 0}, 10);
    EXPECT_DOUBLE_EQ(storedButton(b.id).x, 110);
    // Dragged onto the other button it comes to rest just below it.
    store.moveFloatingButton({-107, -95}, 10);
    // 110 - 107 = 3 snaps to 0, which puts the button over the one in the corner, so it is pushed
    // down to 30.
    EXPECT_DOUBLE_EQ(storedButton(b.id).x, 0);
    EXPECT_DOUBLE_EQ(storedButton(b.id).y, 30);
    // Far outside, the position is held at the largest one at which the whole button still fits
    // the canvas.
    store.moveFloatingButton({1000, 1000}, 10);
    EXPECT_DOUBLE_EQ(storedButton(b.id).x, 300);
    EXPECT_DOUBLE_EQ(storedButton(b.id).y, 610);
    EXPECT_EQ(store.floatingButtonID(), b.id);
    // Three of the four moves changed something; the one that snapped back left no step.
    EXPECT_EQ(store.quickEditUndoStack().size(), 3);
}

TEST_F(QuickEditsTest, PastingAtThePointerPlacesOneButtonFreeAndAGroupAsItIs)
{
    store.copyButtonsForPaste({a.id});
    EXPECT_TRUE(showsToast("Button copied. Right-click on any panel to paste it.", Toast::Style::success));
    // The point snaps to the corner, where the copied button itself lies, so the paste slides down
    // to 30 just as a drag does.
    store.paste(QPointF(3, 4), 10);
    const PanelButton single = buttonsOf(0).last();
    EXPECT_DOUBLE_EQ(single.x, 0);
    EXPECT_DOUBLE_EQ(single.y, 30);
    EXPECT_EQ(store.floatingButtonID(), single.id);

    // A column of buttons down the whole left edge: the pasted one ends at the bottom, overlapping.
    QList<PanelButton> column;
    for (int row = 0; row < 22; ++row)
        column.append(makeButton(0, row * 30));
    store.setSelectedPanelID(second.id);
    store.setPanels({first, panelWith(column)});
    // The replacement panel is built within the call above, so its id has to be read back from the
    // store.
    store.setSelectedPanelID(store.panels()[1].id);
    store.paste(QPointF(0, 0), 10);
    EXPECT_DOUBLE_EQ(buttonsOf(1).last().y, 610);

    store.setClipboard({makeButton(10, 10), makeButton(80, 10), makeButton(10, 50)});
    // Cleared first, because a single paste leaves its button floating and would hide that a group
    // does not.
    store.setFloatingButtonID(std::nullopt);
    // The group moves as one: its upper left corner, (10, 10), comes to (0, 0) and the others keep
    // their distances, 80 becoming 70 and 50 becoming 40. It may cover the column, since a group
    // is not slid clear.
    store.paste(QPointF(-40, -3), 10);
    const QList<PanelButton> group = buttonsOf(1).mid(buttonsOf(1).size() - 3);
    EXPECT_DOUBLE_EQ(group[0].x, 0);
    EXPECT_DOUBLE_EQ(group[0].y, 0);
    EXPECT_DOUBLE_EQ(group[1].x, 70);
    EXPECT_DOUBLE_EQ(group[2].y, 40);
    EXPECT_FALSE(store.floatingButtonID());
    EXPECT_TRUE(store.selection().isEmpty());
}

TEST_F(QuickEditsTest, ANewButtonStaysInsideTheCanvas)
{
    // Empty texts for output and image are stored as no value, the same as passing none.
    store.addButton(QStringLiteral("Note"), QString(), QString(), QPointF(355, 635), 10);
    const PanelButton added = buttonsOf(0).last();
    EXPECT_DOUBLE_EQ(added.x, 300);
    EXPECT_DOUBLE_EQ(added.y, 610);
    EXPECT_EQ(added.output, std::nullopt);
    EXPECT_EQ(added.imagePath(), std::nullopt);
    EXPECT_EQ(added.colorHex, "#3B82F6");
    // Asked for at the same point, a second button keeps the lowest row even though the first is
    // there.
    store.addButton(QStringLiteral("Again"), QStringLiteral("text"), std::nullopt, QPointF(355, 635), 10);
    EXPECT_DOUBLE_EQ(buttonsOf(0).last().y, 610);
    EXPECT_EQ(stored()[0].buttons.size(), 4);

    // Without a selected panel the call adds no button and no undo step; the two steps counted are
    // those of the buttons above.
    store.setSelectedPanelID(std::nullopt);
    store.addButton(QStringLiteral("Lost"), std::nullopt, std::nullopt, QPointF(0, 0), 10);
    EXPECT_EQ(store.quickEditUndoStack().size(), 2);
}

TEST_F(QuickEditsTest, SizeAndColourPresets)
{
    PanelButton right = makeButton(330, 0);
    PanelButton own = makeButton(0, 100);
    own.setTextColorHex(QStringLiteral("#FF0000"));
    store.setPanels({panelWith({right, own})});
    store.setSelectedPanelID(store.panels()[0].id);
    // At 330 a width of 80 would reach 410, so the button is moved left to 280, with its right
    // edge at 360.
    store.setSize(80, 20, {right.id}, 10);
    EXPECT_DOUBLE_EQ(buttonsOf(0)[0].x, 280);
    EXPECT_DOUBLE_EQ(buttonsOf(0)[0].width, 80);
    EXPECT_FALSE(store.lastEditedButtonID());

    // Text turns black on a light colour and white on a dark one, unless the button has a text
    // colour of its own. Passing false records no undo step, which is why the resize is the only
    // one counted below.
    store.setColor(QStringLiteral("#FFFFFF"), {right.id, own.id}, false);
    EXPECT_EQ(buttonsOf(0)[0].cachedTextColor(), QColor(Qt::black));
    EXPECT_EQ(buttonsOf(0)[1].cachedTextColor(), QColor(255, 0, 0));
    store.setColor(QStringLiteral("#101010"), {right.id}, false);
    EXPECT_EQ(buttonsOf(0)[0].cachedTextColor(), QColor(Qt::white));
    EXPECT_EQ(store.quickEditUndoStack().size(), 1);

    startEditing();
    // The last edited button is remembered in edit mode, but was not for the resize outside it.
    store.setSize(60, 20, {own.id}, 10);
    EXPECT_EQ(store.lastEditedButtonID(), own.id);
}

TEST_F(QuickEditsTest, CopyingIdsThatMatchNothingKeepsTheClipboard)
{
    store.copyButtonsForPaste({a.id, b.id});
    EXPECT_TRUE(showsToast("2 buttons copied. Right-click on any panel to paste them.", Toast::Style::success));
    // Removes the toast of the first copy, so that one showing afterwards could only come from the
    // second call.
    sandbox.toasts.dismiss();
    store.copyButtonsForPaste({QUuid::createUuid()});
    EXPECT_EQ(store.clipboard().size(), 2);
    EXPECT_TRUE(showsNoToast());
}

TEST_F(QuickEditsTest, DeletingEndsFloatingAndForgetsTheButtonEverywhere)
{
    store.setFloatingButtonID(b.id);
    // Nothing is selected yet, so the target is the button asked about, not the floating one.
    EXPECT_EQ(store.contextTargetIDs(a.id), QSet<QUuid>{a.id});
    store.setSelection({a.id, b.id});
    store.deleteButtons({b.id});
    EXPECT_FALSE(store.floatingButtonID());
    EXPECT_EQ(stored()[0].buttons, QList<PanelButton>{a});
    EXPECT_EQ(store.selection(), QSet<QUuid>{a.id});

    startEditing();
    store.setSelection({a.id});
    store.setLastEditedButtonID(a.id);
    // Now the deletion works on the working copy: the button leaves the selection and the last
    // edited id at once, while the file still holds it.
    store.deleteButtons(store.contextTargetIDs(a.id));
    EXPECT_TRUE(store.workingButtons().isEmpty());
    EXPECT_TRUE(store.selection().isEmpty());
    EXPECT_FALSE(store.lastEditedButtonID());
    EXPECT_EQ(stored()[0].buttons, QList<PanelButton>{a});
}

} // namespace
