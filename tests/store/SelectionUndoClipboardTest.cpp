#include "EditingFixture.h"

#include <functional>

namespace {

class SelectionUndoClipboardTest : public EditingFixture {
protected:
    PanelButton a = makeButton(33, 47), b = makeButton(98, 151), c = makeButton(200, 300);

    void SetUp() override
    {
        load({panelWith({a, b, c})});
        startEditing();
    }
    void nudgeFirst(double x)
    {
        store.pushUndo();
        QList<PanelButton> working = store.workingButtons();
        working[0].x = x;
        store.setWorkingButtons(working);
    }
};

TEST_F(SelectionUndoClipboardTest, EveryCommandReportsItsRefusalOrResult)
{
    const QUuid missing = QUuid::createUuid();
    const struct {
        const char* name;
        std::function<void(PanelsStore&)> act;
        QString message; // empty: no toast at all
        Toast::Style style;
    } cases[] = {
        {"select all outside edit mode", [](PanelsStore& s) { s.setEditing(false); s.selectAll(); },
         "Enable Edit mode to select buttons", Toast::Style::info},
        {"select all with nothing to select", [](PanelsStore& s) { s.setWorkingButtons({}); s.selectAll(); },
         "No buttons to select", Toast::Style::info},
        {"select all counts distinct ids", [this](PanelsStore& s) { s.setWorkingButtons({a, a, b}); s.selectAll(); },
         "Selected all 2 buttons", Toast::Style::success},
        {"deselect one", [this](PanelsStore& s) { s.setSelection({a.id}); s.deselectAll(); },
         "Deselected 1 button", Toast::Style::info},
        {"deselect three", [this](PanelsStore& s) { s.setSelection({a.id, b.id, c.id}); s.deselectAll(); },
         "Deselected 3 buttons", Toast::Style::info},
        {"deselect nothing", [](PanelsStore& s) { s.deselectAll(); }, "", Toast::Style::info},
        {"copy nothing", [](PanelsStore& s) { s.copySelection(); }, "No buttons selected", Toast::Style::info},
        {"copy only missing ids", [missing](PanelsStore& s) { s.setSelection({missing}); s.copySelection(); },
         "Copied 0 buttons", Toast::Style::success},
        {"copy one", [this](PanelsStore& s) { s.setSelection({b.id}); s.copySelection(); },
         "Copied 1 button", Toast::Style::success},
        {"cut nothing", [](PanelsStore& s) { s.cutSelection(); }, "No buttons selected", Toast::Style::info},
        {"cut", [this](PanelsStore& s) { s.setSelection({a.id}); s.cutSelection(); }, "Cut buttons",
         Toast::Style::success},
        {"paste an empty clipboard without a panel",
         [](PanelsStore& s) { s.setSelectedPanelID(std::nullopt); s.paste(10, 10); }, "Nothing to paste",
         Toast::Style::info},
        {"paste without a panel",
         [this](PanelsStore& s) { s.setClipboard({a}); s.setSelectedPanelID(std::nullopt); s.paste(10, 10); },
         "No panel selected", Toast::Style::error},
        {"paste two", [this](PanelsStore& s) { s.setClipboard({a, b}); s.paste(10, 10); }, "Pasted 2 buttons",
         Toast::Style::success},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store.setEditing(true);
        store.reloadWorkingButtons();
        store.setSelection({});
        store.setClipboard({});
        store.setSelectedPanelID(stored()[0].id);
        sandbox.toasts.dismiss();
        c.act(store);
        if (c.message.isEmpty())
            EXPECT_TRUE(showsNoToast());
        else
            EXPECT_TRUE(showsToast(c.message, c.style));
    }
}

TEST_F(SelectionUndoClipboardTest, RefusalsChangeNothing)
{
    store.setSelection({});
    store.cutSelection();
    store.paste(10, 10);
    EXPECT_TRUE(store.undoStack().isEmpty());
    EXPECT_FALSE(store.hasPendingCommit());
    EXPECT_EQ(store.workingButtons().size(), 3);
}

TEST_F(SelectionUndoClipboardTest, UndoKeepsFiftyStepsAndAPushEmptiesRedo)
{
    for (int step = 1; step <= 51; ++step)
        nudgeFirst(step);
    EXPECT_EQ(store.undoStack().size(), 50);
    // The oldest step (before any nudge) was dropped: fifty undos reach the state before the second.
    for (int step = 0; step < 50; ++step)
        store.undoEdit();
    EXPECT_DOUBLE_EQ(store.workingButtons()[0].x, 1);
    EXPECT_EQ(store.redoStack().size(), 50);
    store.undoEdit();
    EXPECT_DOUBLE_EQ(store.workingButtons()[0].x, 1);

    store.redoEdit();
    EXPECT_DOUBLE_EQ(store.workingButtons()[0].x, 2);
    nudgeFirst(500);
    EXPECT_TRUE(store.redoStack().isEmpty());
    store.redoEdit();
    EXPECT_DOUBLE_EQ(store.workingButtons()[0].x, 500);
}

TEST_F(SelectionUndoClipboardTest, AFontSizeStepKeepsRedoAndUndoOfNothingAsksForNoCommit)
{
    store.undoEdit();
    EXPECT_FALSE(store.hasPendingCommit());

    nudgeFirst(120);
    store.undoEdit();
    store.setSelection({a.id});
    store.adjustFontSizeForSelection(1);
    store.redoEdit();
    EXPECT_DOUBLE_EQ(store.workingButtons()[0].x, 120);
    // The working copy with the larger font went onto the undo stack.
    EXPECT_EQ(store.undoStack().last()[0].fontSize(), 15);
}

TEST_F(SelectionUndoClipboardTest, PasteKeepsTheGroupLayoutAtTheOffsetAndSelectsOnlyTheCopies)
{
    store.setSelection({a.id, b.id});
    store.copySelection();
    EXPECT_EQ(idsOf(store.clipboard()), (QSet<QUuid>{a.id, b.id}));
    store.paste(10, 10);
    store.paste(10, 10);
    const QList<PanelButton> working = store.workingButtons();
    ASSERT_EQ(working.size(), 7);
    EXPECT_DOUBLE_EQ(working[5].x, 10);
    EXPECT_DOUBLE_EQ(working[5].y, 10);
    EXPECT_DOUBLE_EQ(working[6].x, 75);
    EXPECT_DOUBLE_EQ(working[6].y, 114);
    EXPECT_EQ(store.selection(), idsOf(working.mid(5)));
    EXPECT_NE(working[3].id, working[5].id);

    settle();
    const QList<PanelButton> committed = stored()[0].buttons;
    const auto at = [&committed](const QUuid& id) {
        return *std::find_if(committed.begin(), committed.end(), [&id](const PanelButton& x) { return x.id == id; });
    };
    EXPECT_DOUBLE_EQ(at(working[6].id).x, 80);
    EXPECT_DOUBLE_EQ(at(working[6].id).y, 110);
}

TEST_F(SelectionUndoClipboardTest, CutRemovesTheButtonsThatExistAndIsUndone)
{
    store.setSelection({b.id, QUuid::createUuid()});
    store.cutSelection();
    EXPECT_EQ(store.clipboard(), QList<PanelButton>{b});
    EXPECT_EQ(store.workingButtons(), (QList<PanelButton>{a, c}));
    EXPECT_TRUE(store.selection().isEmpty());
    store.undoEdit();
    EXPECT_EQ(store.workingButtons(), (QList<PanelButton>{a, b, c}));
}

TEST_F(SelectionUndoClipboardTest, ToggleAddsThenRemoves)
{
    store.setSelection({a.id});
    store.toggleSelection(b.id);
    EXPECT_EQ(store.selection(), (QSet<QUuid>{a.id, b.id}));
    store.toggleSelection(b.id);
    EXPECT_EQ(store.selection(), QSet<QUuid>{a.id});
}

} // namespace
