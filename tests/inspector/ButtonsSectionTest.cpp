/*
 * Drives the Buttons section of the inspector against a live store and checks both directions: the
 * selection decides which commands, captions and hints are on show, and pressing a command or
 * shortcut changes the store's working buttons. Each test starts from one open panel in editing
 * mode with three buttons in a row. Tests set the selection first, since most commands act on it,
 * then read the result from the store or from the widgets. Matching adds a reference button, held
 * in the store as the last edited id.
 */
#include "InspectorFixture.h"

#include "inspector/ButtonsSection.h"
#include "inspector/InspectorSectionBox.h"
#include "inspector/ReferenceChip.h"
#include "inspector/SizePresetTile.h"

#include <QLabel>
#include <QTest>

namespace {

// Titles of the commands that one selected button is enough to enable.
const QStringList needSelection{"Deselect", "Delete", "Cut", "Copy", "Duplicate"};
// Titles of the commands that make sizes equal, which stay disabled with a single button selected.
const QStringList matchButtons{"Width", "Height", "Both"};
const QString noReferenceHint = "Resize a selected button first to set the reference";
const QString referenceHint = "Matches to the button you just resized (green)";

class ButtonsSectionTest : public InspectorFixture {
protected:
    void SetUp() override
    {
        // The first button gets a label because the reference chip shows it as its text. The
        // others stand at x 100 and 200, and the tests on duplicating, pasting and reading order
        // build on these positions.
        PanelButton first = makeButton(0, 0);
        first.label = "First";
        open({panelWith({first, makeButton(100, 0), makeButton(200, 0)})});
        startEditing();
    }

    InspectorSectionBox* box() const { return inspector->section("Buttons"); }
    QString counter() const { return box()->findChild<ButtonsSection*>()->counter()->text(); }
    // The caption texts on show in the box.
    QStringList shownCaptions() const
    {
        QStringList shown;
        for (const QLabel* label : box()->findChildren<QLabel*>()) {
            // isVisibleTo asks whether the label would show once the box does, so the result
            // doesn't depend on the window being on screen.
            if (label->isVisibleTo(box()) && !label->text().isEmpty())
                shown << label->text();
        }
        return shown;
    }
    QList<SizePresetTile*> presets() const { return box()->findChildren<SizePresetTile*>(); }
    ReferenceChip* chip() const { return box()->findChild<ReferenceChip*>(); }
    bool enabled(const QString& title) const { return button("Buttons", title)->isEnabled(); }
};

} // namespace

// One selection size with the state it should lead to. The selectionCommands flag also covers the
// size presets, and matching also covers the hint that asks for a reference.
struct SelectionCase {
    int selected;
    bool selectionCommands;
    bool matching;
    QString counter;
};

class ButtonsEnabledTest : public ButtonsSectionTest, public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(ButtonsEnabledTest, CommandsCounterCaptionAndHintFollowTheNumberSelected)
{
    const SelectionCase& c = GetParam();
    QSet<QUuid> selection;
    // Takes the ids of the first buttons; zero leaves the set empty and so clears the selection.
    for (int index = 0; index < c.selected; ++index)
        selection.insert(idAt(index));
    store.setSelection(selection);

    EXPECT_EQ(counter(), c.counter);
    EXPECT_TRUE(enabled("New Button"));
    EXPECT_TRUE(enabled("Select All"));
    for (const QString& title : needSelection)
        EXPECT_EQ(enabled(title), c.selectionCommands) << title.toStdString();
    for (const SizePresetTile* tile : presets())
        EXPECT_EQ(tile->isEnabled(), c.selectionCommands) << tile->text().toStdString();
    for (const QString& title : matchButtons)
        EXPECT_EQ(enabled(title), c.matching) << title.toStdString();
    // With nothing selected the caption must be absent, not read "(0 selected)".
    EXPECT_EQ(shownCaptions().contains(QStringLiteral("(%1 selected)").arg(c.selected)), c.selected > 0);
    EXPECT_EQ(shownCaptions().contains(noReferenceHint), c.matching);
    // No button has been resized here, so there is no reference for the chip to show.
    EXPECT_FALSE(chip()->isVisibleTo(box()));
}

INSTANTIATE_TEST_SUITE_P(Selections, ButtonsEnabledTest,
                         ::testing::Values(SelectionCase{0, false, false, "0/3"}, SelectionCase{1, true, false, "1/3"},
                                           SelectionCase{3, true, true, "3/3"}));

TEST_F(ButtonsSectionTest, SelectAllNeedsButtonsAndPasteNeedsTheClipboard)
{
    // Paste stays disabled even with a button selected: it depends on something having been
    // copied, not on the selection.
    store.setSelection({idAt(0)});
    EXPECT_FALSE(enabled("Paste"));
    press("Buttons", "Copy");
    EXPECT_TRUE(enabled("Paste"));
    store.setWorkingButtons({});
    EXPECT_FALSE(enabled("Select All"));
}

TEST_F(ButtonsSectionTest, TheCounterCountsSelectedIdsWhoseButtonsAreGone)
{
    // The new id belongs to no button. The count comes from the set of ids, so it reads 2 of 3
    // although just one selected button exists.
    store.setSelection({idAt(0), QUuid::createUuid()});
    EXPECT_EQ(counter(), "2/3");
    EXPECT_TRUE(shownCaptions().contains("(2 selected)"));
}

// One state of the reference. The name becomes part of the test's name, so it must be unique and
// made of letters, digits or underscores. An empty hint means that neither hint may show.
struct ReferenceCase {
    const char* name;
    int selected;
    bool referenceIsWorkingButton;
    bool chipShown;
    QString hint;
};

class ReferenceTest : public ButtonsSectionTest, public ::testing::WithParamInterface<ReferenceCase> {};

TEST_P(ReferenceTest, TheChipNeedsTheWorkingButtonAndTheHintOnlyTheSelection)
{
    const ReferenceCase& c = GetParam();
    // A fresh id plays a reference that is selected but is not among the working buttons.
    const QUuid reference = c.referenceIsWorkingButton ? idAt(0) : QUuid::createUuid();
    QSet<QUuid> selection{reference};
    // Counting starts at 1 because the reference already fills the first place: two selected gives
    // the reference and button 1.
    for (int index = 1; index < c.selected; ++index)
        selection.insert(idAt(index));
    store.setSelection(selection);
    store.setLastEditedButtonID(reference);

    EXPECT_EQ(chip()->isVisibleTo(box()), c.chipShown);
    if (c.chipShown) {
        EXPECT_EQ(chip()->text(), "First");
    }
    // Both hints are checked in each case, so showing the wrong one fails just as a missing one
    // does.
    for (const QString& hint : {noReferenceHint, referenceHint})
        EXPECT_EQ(shownCaptions().contains(hint), hint == c.hint) << hint.toStdString();
}

INSTANTIATE_TEST_SUITE_P(References, ReferenceTest,
                         ::testing::Values(ReferenceCase{"OneSelected", 1, true, true, ""},
                                           ReferenceCase{"TwoSelected", 2, true, true, referenceHint},
                                           ReferenceCase{"NotAWorkingButton", 2, false, false, referenceHint}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ButtonsSectionTest, WithoutAReferenceMatchingTakesTheFirstInReadingOrder)
{
    QList<PanelButton> buttons = store.workingButtons();
    // The odd width tells which button was copied from. Buttons 1 and 2 share a row at x 100 and
    // 200, so button 1 comes first in reading order and its 90 must reach button 2.
    buttons[1].width = 90;
    store.setWorkingButtons(buttons);
    store.setSelection({idAt(1), idAt(2)});
    press("Buttons", "Width");
    EXPECT_EQ(store.workingButtons().at(2).width, 90);
    EXPECT_TRUE(showsToast("Matched width to 90pt", Toast::Style::success));
}

struct PresetCase {
    const char* name;
    double width;
};

class PresetTest : public ButtonsSectionTest, public ::testing::WithParamInterface<PresetCase> {};

TEST_P(PresetTest, APresetResizesEverySelectedButtonToItsWidthAndTwentyHigh)
{
    // Button 1 is left out on purpose; its height must still be 30 at the end.
    store.setSelection({idAt(0), idAt(2)});
    const QList<SizePresetTile*> tiles = presets();
    const auto tile = std::find_if(tiles.begin(), tiles.end(),
                                   [](const SizePresetTile* candidate) { return candidate->text() == GetParam().name; });
    // Stops the test when no tile has the wanted title, since the end iterator must not be
    // dereferenced below.
    ASSERT_NE(tile, tiles.end());
    EXPECT_EQ((*tile)->presetSize(), QSizeF(GetParam().width, 20));
    QTest::mouseClick(*tile, Qt::LeftButton);
    for (int index : {0, 2})
        EXPECT_EQ(QSizeF(store.workingButtons().at(index).width, store.workingButtons().at(index).height),
                  QSizeF(GetParam().width, 20));
    EXPECT_EQ(store.workingButtons().at(1).height, 30);
}

INSTANTIATE_TEST_SUITE_P(Presets, PresetTest,
                         ::testing::Values(PresetCase{"Small", 40}, PresetCase{"Medium", 60}, PresetCase{"Large", 80}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ButtonsSectionTest, UndoAndRedoSayWhetherThereIsAStepToTake)
{
    EXPECT_FALSE(enabled("Undo"));
    EXPECT_EQ(button("Buttons", "Undo")->toolTip(), "Nothing to undo");
    EXPECT_EQ(button("Buttons", "Redo")->toolTip(), "Nothing to redo");
    // The number of buttons goes from 3 to 4 here, back to 3 with Undo, and to 4 again with the
    // redo shortcut.
    press("Buttons", "New Button");
    EXPECT_EQ(button("Buttons", "Undo")->toolTip(), "Undo last action (Ctrl+Z)");
    press("Buttons", "Undo");
    EXPECT_EQ(store.workingButtons().size(), 3);
    EXPECT_TRUE(enabled("Redo"));
    EXPECT_EQ(button("Buttons", "Redo")->toolTip(), "Redo last action (Ctrl+Shift+Z)");
    shortcut(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(store.workingButtons().size(), 4);
}

TEST_F(ButtonsSectionTest, NewButtonAddsASelectedSixtyByThirtyButtonAndDeleteRemovesTheSelection)
{
    shortcut(Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    // A fatal check, as the lines below take the last button for the new one.
    ASSERT_EQ(store.workingButtons().size(), 4);
    const PanelButton added = store.workingButtons().last();
    EXPECT_EQ(QSizeF(added.width, added.height), QSizeF(60, 30));
    EXPECT_EQ(store.selection(), QSet<QUuid>{added.id});

    press("Buttons", "Delete");
    EXPECT_EQ(store.workingButtons().size(), 3);
    EXPECT_TRUE(store.selection().isEmpty());
    EXPECT_EQ(store.panels().size(), 1) << "the panel's own Delete is another button";
}

TEST_F(ButtonsSectionTest, ControlDDuplicatesTenPointsOffAndSelectsTheCopy)
{
    store.setSelection({idAt(1)});
    shortcut(Qt::Key_D, Qt::ControlModifier);
    ASSERT_EQ(store.workingButtons().size(), 4);
    const PanelButton copy = store.workingButtons().last();
    // Button 1 stands at (100, 0), so ten points right and down gives (110, 10).
    EXPECT_EQ(QPointF(copy.x, copy.y), QPointF(110, 10));
    EXPECT_EQ(store.selection(), QSet<QUuid>{copy.id});
}

TEST_F(ButtonsSectionTest, PastePutsTheGroupsCornerAtTenTen)
{
    store.setSelection({idAt(1), idAt(2)});
    press("Buttons", "Copy");
    press("Buttons", "Paste");
    ASSERT_EQ(store.workingButtons().size(), 5);
    // The copied group has its corner at (100, 0). Moving that to (10, 10) shifts both buttons by
    // -90 and +10, so the one from (200, 0) lands at (110, 10) and their spacing is kept.
    EXPECT_EQ(QPointF(store.workingButtons().at(3).x, store.workingButtons().at(3).y), QPointF(10, 10));
    EXPECT_EQ(QPointF(store.workingButtons().at(4).x, store.workingButtons().at(4).y), QPointF(110, 10));
    // The pasted buttons are appended as indexes 3 and 4 and replace the originals in the
    // selection.
    EXPECT_EQ(store.selection(), QSet<QUuid>({idAt(3), idAt(4)}));
}

TEST_F(ButtonsSectionTest, FiveHundredSelectedButtonsAreCountedAndDeletedInOneStep)
{
    QList<PanelButton> many;
    for (int index = 0; index < 500; ++index)
        many << makeButton(10.0 * (index % 30), 40.0 * (index / 30));
    store.setWorkingButtons(many);
    press("Buttons", "Select All");
    EXPECT_EQ(counter(), "500/500");
    press("Buttons", "Delete");
    EXPECT_TRUE(store.workingButtons().isEmpty());
    EXPECT_EQ(counter(), "0/0");
    // One press must bring all 500 back, which fails if each removal were a step of its own.
    press("Buttons", "Undo");
    EXPECT_EQ(store.workingButtons().size(), 500);
}
