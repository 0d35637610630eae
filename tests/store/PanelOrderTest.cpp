/*
 * Checks moving the selected panel one place left or right: the new order in memory and in the
 * file, the toast shown, and the queries that tell whether a move is possible. Panels are told
 * apart by their titles A, B and C. Moves start from a loaded file, so that a refused one can be
 * shown to leave its bytes alone, while the queries work on panels set directly in the store.
 */
#include "EditingFixture.h"

namespace {

class PanelOrderTest : public EditingFixture {
protected:
    QList<PanelDefinition> panels = {samplePanel("A"), samplePanel("B"), samplePanel("C")};

    QStringList titles() const
    {
        QStringList list;
        for (const PanelDefinition& panel : store.panels())
            list << panel.title;
        return list;
    }
    QStringList storedTitles()
    {
        QStringList list;
        for (const PanelDefinition& panel : stored())
            list << panel.title;
        return list;
    }
};

TEST_F(PanelOrderTest, MovesSwapWithANeighbourOrSayWhyNot)
{
    // A hidden panel still counts as a neighbour, so B moving left changes places with A.
    panels[0].isHiddenFromNavigation = true;
    load(panels);
    const struct {
        const char* name;
        int selected; // -1: none, 9: an id no panel has
        bool right;
        QString toast;
        Toast::Style style;
        QStringList order;
    } cases[] = {
        {"first cannot go left", 0, false, "Panel is already first", Toast::Style::info, {"A", "B", "C"}},
        {"last cannot go right", 2, true, "Panel is already last", Toast::Style::info, {"A", "B", "C"}},
        {"swaps with a hidden neighbour", 1, false, "Moved panel left", Toast::Style::success, {"B", "A", "C"}},
        {"and back", 0, true, "Moved panel right", Toast::Style::success, {"A", "B", "C"}},
        {"nothing selected", -1, true, "No panel selected", Toast::Style::info, {"A", "B", "C"}},
        {"selected id gone", 9, false, "", Toast::Style::info, {"A", "B", "C"}},
    };
    // The cases share one store and run in order: the third leaves B, A, C, and the fourth starts
    // from that and restores A, B, C.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray before = sandbox.readPanelsFile();
        // The index is looked up in the store's current order, not in the fixture's list, which
        // the swaps leave unchanged.
        store.setSelectedPanelID(c.selected < 0   ? std::nullopt
                                 : c.selected > 2 ? std::optional<QString>(QStringLiteral("gone"))
                                                  : std::optional<QString>(store.panels()[c.selected].id));
        // Without this, a toast from the previous case could pass for this one's.
        sandbox.toasts.dismiss();
        c.right ? store.moveSelectedPanelRight() : store.moveSelectedPanelLeft();
        if (c.toast.isEmpty())
            EXPECT_TRUE(showsNoToast());
        else
            EXPECT_TRUE(showsToast(c.toast, c.style));
        EXPECT_EQ(titles(), c.order);
        // A successful move must reach the file; a refused one must leave it byte for byte the
        // same.
        if (c.style == Toast::Style::success)
            EXPECT_EQ(storedTitles(), c.order);
        else
            EXPECT_EQ(sandbox.readPanelsFile(), before);
    }
}

TEST_F(PanelOrderTest, TheQueriesNeedAnExistingSelectedPanel)
{
    const struct {
        int panelCount, selected; // selected -1: none, 9: an id no panel has
        bool left, right;
    } cases[] = {{1, 0, false, false}, {3, 0, false, true}, {3, 1, true, true}, {3, 2, true, false},
                 {3, -1, false, false}, {3, 9, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.panelCount << " panels, selected " << c.selected);
        // A single panel is both first and last, so it can move neither way.
        store.setPanels(panels.mid(0, c.panelCount));
        store.setSelectedPanelID(c.selected < 0   ? std::nullopt
                                 : c.selected > 2 ? std::optional<QString>(QStringLiteral("gone"))
                                                  : std::optional<QString>(panels[c.selected].id));
        EXPECT_EQ(store.canMoveSelectedPanelLeft(), c.left);
        EXPECT_EQ(store.canMoveSelectedPanelRight(), c.right);
    }
}

TEST_F(PanelOrderTest, AMoveLeavesEditingAlone)
{
    load(panels);
    // B must be selected before the session begins, so that the working copy holds its buttons.
    store.setSelectedPanelID(panels[1].id);
    startEditing();
    store.setSelection({panels[1].buttons[0].id});
    store.moveSelectedPanelRight();
    EXPECT_EQ(store.selectedPanelID(), panels[1].id);
    // The selection follows the panel's id, not its place, so moving B from second to last neither
    // reloads the working copy nor clears the selected button.
    EXPECT_EQ(store.workingButtons(), panels[1].buttons);
    EXPECT_EQ(store.selection().size(), 1);
    EXPECT_EQ(titles(), (QStringList{"A", "C", "B"}));
}

} // namespace
