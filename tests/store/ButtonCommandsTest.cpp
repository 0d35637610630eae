/*
 * Covers the commands that add, duplicate, delete, snap and separate buttons, from an empty panel
 * onwards. Outside edit mode they change the selected panel and write the file at once, without
 * undo. In edit mode they change the working copy, add an undo step and leave the file alone until
 * settle. The tests therefore compare the panel, the working copy and the file separately, and
 * also the selection, since the next command acts on what the last one selected.
 */
#include "EditingFixture.h"

#include "model/document/ButtonTemplate.h"

namespace {

// A plain pair, so the tables below can list positions in braces.
struct Point {
    double x, y;
};

class ButtonCommandsTest : public EditingFixture {
protected:
    void SetUp() override { load({panelWith({})}); }
    QList<PanelButton> buttons() const { return store.panels()[0].buttons; }
    // Works on a copy of the panel list and hands the whole list back, replacing whatever buttons
    // the first panel had.
    void useButtons(const QList<PanelButton>& list)
    {
        QList<PanelDefinition> panels = store.panels();
        panels[0].buttons = list;
        store.setPanels(panels);
    }
};

ButtonTemplate sampleTemplate()
{
    ButtonTemplate t;
    t.label = QStringLiteral("Knee");
    t.output = QStringLiteral("Knee examined.");
    // Differs from the 60 by 30 the new buttons are expected to have, which shows that the
    // template's size is not used.
    t.width = 120;
    t.height = 40;
    return t;
}

TEST_F(ButtonCommandsTest, TemplateButtonsAreStaggeredByTheButtonsNearTheStart)
{
    // The start is (50, 50), moved 15 down and right for each button near it: three give 50 + 45 =
    // 95. Near means less than 100 away on both axes, so of the edge cases only (-49, 149), 99
    // away on each, counts and gives 65. After ten the count starts over at 50.
    const struct {
        const char* name;
        QList<Point> existing;
        double expected;
    } cases[] = {
        {"empty panel", {}, 50},
        {"three near", {{50, 50}, {65, 65}, {0, 0}}, 95},
        {"at the edges of near", {{150, 50}, {50, -50}, {-49, 149}}, 65},
        {"ten near start over", {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}, {9, 9}}, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QList<PanelButton> existing;
        for (const Point& p : c.existing)
            existing.append(makeButton(p.x, p.y));
        useButtons(existing);
        store.addButton(sampleTemplate());
        const PanelButton added = buttons().last();
        EXPECT_DOUBLE_EQ(added.x, c.expected);
        EXPECT_DOUBLE_EQ(added.y, c.expected);
        EXPECT_DOUBLE_EQ(added.width, 60);
        EXPECT_DOUBLE_EQ(added.height, 30);
        EXPECT_EQ(added.colorHex, "#3B82F6");
        EXPECT_EQ(added.output, "Knee examined.");
        EXPECT_EQ(store.selection(), QSet<QUuid>{added.id});
        // Read without settling: outside edit mode the new button is in the file as soon as the
        // command returns.
        EXPECT_EQ(stored()[0].buttons.last(), added);
    }
}

TEST_F(ButtonCommandsTest, VariableButtonsLandAtTheSameSpotInTheAccentColour)
{
    // Unlike template buttons these are not staggered, so the second lies exactly on the first.
    store.addButton(QStringLiteral("2026-12-16"), QStringLiteral("{{date:yyyy-MM-dd}}"));
    store.addButton(QStringLiteral("Second"), QStringLiteral("{{year}}"));
    ASSERT_EQ(buttons().size(), 2);
    for (const PanelButton& added : buttons()) {
        EXPECT_DOUBLE_EQ(added.x, 50);
        EXPECT_DOUBLE_EQ(added.y, 50);
        EXPECT_DOUBLE_EQ(added.width, 100);
        EXPECT_DOUBLE_EQ(added.height, 40);
        EXPECT_EQ(added.colorHex, "#3B82F6");
    }
    EXPECT_EQ(buttons()[0].label, "2026-12-16");
    EXPECT_EQ(buttons()[0].output, "{{date:yyyy-MM-dd}}");
    EXPECT_EQ(stored()[0].buttons, buttons());
    EXPECT_EQ(store.selection(), QSet<QUuid>{buttons()[1].id});

    // Once the panel has an accent, new buttons take it instead of the standard blue, and their
    // text colour is worked out from it.
    store.setSelectedPanelAccent(QStringLiteral("#7F77DD"));
    store.addButton(QStringLiteral("Accent"), QStringLiteral("x"));
    EXPECT_EQ(buttons().last().colorHex, "#7F77DD");
    EXPECT_EQ(buttons().last().cachedTextColor(), PanelButton::contrastingTextColor(QStringLiteral("#7F77DD")));
}

TEST_F(ButtonCommandsTest, VariableButtonsInEditModeGoToTheWorkingCopyWithAnUndoStep)
{
    startEditing();
    store.addButton(QStringLiteral("Undo"), QStringLiteral("{{undo}}"));
    ASSERT_EQ(store.workingButtons().size(), 1);
    EXPECT_EQ(store.undoStack().size(), 1);
    // Until the pause has passed, the panel itself knows nothing of the new button.
    EXPECT_TRUE(buttons().isEmpty());
    settle();
    EXPECT_EQ(stored()[0].buttons.size(), 1);

    // Losing the selected panel in the middle of editing makes the command do nothing, though a
    // working copy is still there. It must not leave an undo step without a change.
    store.setSelectedPanelID(std::nullopt);
    const QList<PanelButton> before = store.workingButtons();
    const qsizetype undoSteps = store.undoStack().size();
    store.addButton(QStringLiteral("None"), QStringLiteral("x"));
    EXPECT_EQ(store.workingButtons(), before);
    EXPECT_EQ(store.undoStack().size(), undoSteps);
}

TEST_F(ButtonCommandsTest, ABlankButtonNeedsASelectedPanel)
{
    const std::optional<QUuid> id = store.addButton(60, 30);
    ASSERT_TRUE(id);
    EXPECT_EQ(buttons()[0].label, "New");
    EXPECT_DOUBLE_EQ(buttons()[0].x, 20);
    EXPECT_EQ(buttons()[0].cachedTextColor(), PanelButton::contrastingTextColor(QStringLiteral("#3B82F6")));
    EXPECT_EQ(stored()[0].buttons.size(), 1);
    EXPECT_EQ(store.selection(), QSet<QUuid>{*id});

    // An id that matches no panel is treated like no id: the caller gets no button id back.
    store.setSelectedPanelID(QStringLiteral("gone"));
    EXPECT_FALSE(store.addButton(60, 30));
    store.setSelectedPanelID(std::nullopt);
    EXPECT_FALSE(store.addButton(60, 30));
}

TEST_F(ButtonCommandsTest, DuplicatesLandOnTheGridAndOnlyTheLastCopyStaysSelected)
{
    const QList<PanelButton> originals = {makeButton(13, 27), makeButton(15, 15), makeButton(-15, 100)};
    useButtons(originals);
    store.setSelection(idsOf(originals));
    // Copies are offset by 10 and land on a grid of 10: 13 leads to 20, 27 to 40 and 15 to 30.
    // Halves round away from zero, so -15 leads to -10, not to 0.
    store.duplicateSelection(10, 10);
    const QList<PanelButton> all = buttons();
    ASSERT_EQ(all.size(), 6);
    const Point expected[] = {{20, 40}, {30, 30}, {-10, 110}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(all[3 + i].x, expected[i].x);
        EXPECT_DOUBLE_EQ(all[3 + i].y, expected[i].y);
        EXPECT_EQ(all[3 + i].label, originals[i].label);
        EXPECT_FALSE(originals.contains(all[3 + i]));
    }
    // Only the copy of the last original stays selected, not all three.
    EXPECT_EQ(store.selection(), QSet<QUuid>{all[5].id});
    EXPECT_EQ(stored()[0].buttons.size(), 6);
    // Outside edit mode nothing is recorded for undo.
    EXPECT_TRUE(store.undoStack().isEmpty());
    EXPECT_TRUE(store.quickEditUndoStack().isEmpty());
}

TEST_F(ButtonCommandsTest, DeletingMissingIdsStillClearsTheSelection)
{
    const PanelButton kept = makeButton(0, 0);
    useButtons({kept});
    store.setSelection({QUuid::createUuid()});
    // This button is not deleted, yet deleting forgets it as the last edited one, just as it
    // clears a selection that matched nothing.
    store.setLastEditedButtonID(kept.id);
    store.deleteSelection();
    EXPECT_EQ(buttons(), QList<PanelButton>{kept});
    EXPECT_TRUE(store.selection().isEmpty());
    EXPECT_FALSE(store.lastEditedButtonID());
}

TEST_F(ButtonCommandsTest, SnappingRoundsEveryButtonAndKeepsTheSmallestSize)
{
    useButtons({makeButton(15, -15, 14, 26), makeButton(-25, 44.9, 5, 35)});
    startEditing();
    // Takes every button, selected or not. Halves round away from zero, so 15 becomes 20 and -25
    // becomes -30. Sizes are rounded and then held to at least 20: a width of 14 would be 10 and
    // ends at 20.
    store.snapToGrid(10);
    const QList<PanelButton> snapped = store.workingButtons();
    EXPECT_DOUBLE_EQ(snapped[0].x, 20);
    EXPECT_DOUBLE_EQ(snapped[0].y, -20);
    EXPECT_DOUBLE_EQ(snapped[0].width, 20);
    EXPECT_DOUBLE_EQ(snapped[0].height, 30);
    EXPECT_DOUBLE_EQ(snapped[1].x, -30);
    EXPECT_DOUBLE_EQ(snapped[1].y, 40);
    EXPECT_DOUBLE_EQ(snapped[1].width, 20);
    EXPECT_DOUBLE_EQ(snapped[1].height, 40);
    EXPECT_EQ(store.undoStack().size(), 1);
    EXPECT_TRUE(store.hasPendingCommit());
}

TEST_F(ButtonCommandsTest, RemovingOverlapsStacksButtonsThatShareColumns)
{
    // All are 60 by 30. A button that overlaps one above it is moved to that one's lower edge plus
    // the spacing: 0 + 30 + 10 = 40 for the second. The one at 400 shares columns with the first
    // but is already clear, and it is not pulled up.
    const PanelButton top = makeButton(0, 0), sameRow = makeButton(30, 0), beside = makeButton(200, 10);
    const PanelButton farBelow = makeButton(10, 400), touching = makeButton(60, 35), leftEdge = makeButton(-60, 10);
    useButtons({top, sameRow, beside, farBelow, touching, leftEdge});
    store.removeOverlaps(10);
    const QList<PanelButton> result = buttons();
    EXPECT_DOUBLE_EQ(result[0].y, 0);
    EXPECT_DOUBLE_EQ(result[1].y, 40);
    EXPECT_DOUBLE_EQ(result[2].y, 10);
    EXPECT_DOUBLE_EQ(result[3].y, 400);
    // It shares no x range with the first, only with the second, which now sits lower.
    EXPECT_DOUBLE_EQ(result[4].y, 80);
    // Touching the first along its left edge is no overlap.
    EXPECT_DOUBLE_EQ(result[5].y, 10);
    EXPECT_TRUE(showsToast("Overlaps removed", Toast::Style::success));
    EXPECT_EQ(stored()[0].buttons, result);
}

TEST_F(ButtonCommandsTest, RemovingOverlapsWithoutAPanelOnlyReports)
{
    const QByteArray before = sandbox.readPanelsFile();
    // The toast appears even though there is no panel to change, and nothing is written.
    store.setSelectedPanelID(std::nullopt);
    store.removeOverlaps(10);
    EXPECT_TRUE(showsToast("Overlaps removed", Toast::Style::success));
    EXPECT_EQ(sandbox.readPanelsFile(), before);

    sandbox.toasts.dismiss();
    store.setSelectedPanelID(store.panels()[0].id);
    // In edit mode an empty working copy ends the command early, so here there is neither a toast
    // nor an undo step.
    startEditing();
    store.removeOverlaps(10);
    EXPECT_TRUE(showsNoToast());
    EXPECT_TRUE(store.undoStack().isEmpty());
}

TEST_F(ButtonCommandsTest, InEditModeCommandsChangeTheWorkingCopyAndAreUndone)
{
    const PanelButton only = makeButton(0, 0);
    useButtons({only});
    startEditing();
    const QByteArray before = sandbox.readPanelsFile();
    store.setSelection({only.id});
    // Three commands, each with its own undo step: the copy makes two buttons, the template a
    // third, and since the new button is then the selected one, the delete removes just that.
    store.duplicateSelection(10, 10);
    store.addButton(sampleTemplate());
    store.deleteSelection();
    EXPECT_EQ(store.workingButtons().size(), 2);
    EXPECT_EQ(sandbox.readPanelsFile(), before);
    settle();
    EXPECT_EQ(stored()[0].buttons.size(), 2);
    // Undo still reaches back past the commit made by settle: three steps return to the single
    // original button.
    store.undoEdit();
    store.undoEdit();
    store.undoEdit();
    EXPECT_EQ(store.workingButtons(), QList<PanelButton>{only});
}

} // namespace
