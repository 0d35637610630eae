/*
 * Drives the inspector column through its real widgets and checks which boxes appear, how the
 * title, accent and order controls change the selected panel, and when deletes and saves happen. A
 * test opens panels, acts with a button press, a keystroke or a store call, then compares the
 * panels held by the store with those read back by stored(), so many edits are checked both live
 * and saved. Boxes are compared as an ordered list of titles, so order counts as much as presence.
 */
#include "InspectorFixture.h"

#include "inspector/EditorHexSwatchPicker.h"
#include "inspector/InspectorSectionBox.h"
#include "inspector/PanelSection.h"
#include "model/widgets/InspectorColorPanelBridge.h"
#include "model/widgets/SemanticColors.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QTest>

namespace {

PanelDefinition panelOfKind(const QString& title, PanelKind kind)
{
    PanelDefinition panel = samplePanel(title);
    panel.kind = kind;
    if (kind == PanelKind::interactive)
        panel.interactiveSpec = InteractivePanelSpec();
    if (kind == PanelKind::questionnaire)
        panel.questionnaireSpec = QuestionnaireSpec();
    return panel;
}

class EditorInspectorPanelTest : public InspectorFixture {
protected:
    // findChild without a name returns the first match, so this relies on the title being the line
    // edit found first in the section.
    QLineEdit* titleField() const { return inspector->panelSection()->findChild<QLineEdit*>(); }
    EditorHexSwatchPicker* accentSwatch() const { return inspector->panelSection()->findChild<EditorHexSwatchPicker*>(); }
};

// Expected both for standard panels and when no panel is selected.
const QStringList standardSections{"Panel", "Buttons", "Output / Action", "Color & Style"};

} // namespace

struct KindCase {
    PanelKind kind;
    QStringList sections;
};

class SectionsForKindTest : public EditorInspectorPanelTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(SectionsForKindTest, TheColumnShowsPanelFirstAndTheBoxesOfTheSelectedPanelsKind)
{
    // The tests rely on open() leaving the first panel selected.
    open({panelOfKind("Shown", GetParam().kind)});
    EXPECT_EQ(inspector->shownSections(), GetParam().sections);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SectionsForKindTest,
                         ::testing::Values(KindCase{PanelKind::standard, standardSections},
                                           KindCase{PanelKind::interactive, {"Panel", "Findings", "Review & Insert"}},
                                           KindCase{PanelKind::questionnaire, {"Panel", "Items"}}));

TEST_F(EditorInspectorPanelTest, WithNoPanelSelectedTheStandardBoxesShowWithAnEmptyTitleAndTheSystemAccent)
{
    open({samplePanel("Knee")});
    store.setSelectedPanelID(std::nullopt);
    EXPECT_EQ(inspector->shownSections(), standardSections);
    EXPECT_EQ(titleField()->text(), "");
    // The expected accent comes from the section's own palette, so the check does not depend on
    // the colours of the machine's theme.
    EXPECT_EQ(accentSwatch()->working(), SemanticColors::accent(inspector->panelSection()->palette()));
    EXPECT_FALSE(button("Panel", "Export")->isEnabled());
}

TEST_F(EditorInspectorPanelTest, NewInteractivePanelSelectsItAndTheColumnSwitchesAtOnce)
{
    open({samplePanel("Knee")});
    press("Panel", "New Interactive Panel");
    ASSERT_EQ(store.panels().size(), 2);
    EXPECT_EQ(store.selectedPanel()->title, "New Interactive Panel");
    EXPECT_EQ(inspector->shownSections(), QStringList({"Panel", "Findings", "Review & Insert"}));
    press("Panel", "New Panel");
    EXPECT_EQ(store.selectedPanel()->title, "New Panel");
    EXPECT_EQ(inspector->shownSections(), standardSections);
    EXPECT_EQ(stored().size(), 3);
}

TEST_F(EditorInspectorPanelTest, EveryKeystrokeRenamesAndSavesWithoutMovingTheCaret)
{
    open({samplePanel("Knee")});
    QLineEdit* field = titleField();
    field->setFocus();
    // The caret sits between "Kn" and "ee", so typing "xy" gives "Knxyee" and leaves it at 2 + 2 =
    // 4. Writing the title back with setText() would throw it to the end, at 6.
    field->setCursorPosition(2);
    QTest::keyClicks(field, "xy");
    EXPECT_EQ(store.selectedPanel()->title, "Knxyee");
    EXPECT_EQ(stored().first().title, "Knxyee");
    EXPECT_EQ(field->cursorPosition(), 4);

    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_EQ(stored().first().title, "");
}

TEST_F(EditorInspectorPanelTest, TheTitleFollowsTheSelectedPanelAndKeepsLongAndControlCharacterTitlesWhole)
{
    const QString longTitle(10000, QLatin1Char('w'));
    // The literal is split because \x takes as many hex digits as follow, and "c" is one: joined,
    // \x01 and c would be read as a single escape.
    const QString controlTitle = QStringLiteral("a\tb\x01" "c\x7f");
    open({samplePanel("Knee"), samplePanel(longTitle), samplePanel(controlTitle)});
    store.setSelectedPanelID(store.panels().at(1).id);
    EXPECT_EQ(titleField()->text(), longTitle);
    // End puts the caret behind the last character, so the "!" is appended wherever the switch of
    // panels left it.
    QTest::keyClick(titleField(), Qt::Key_End);
    QTest::keyClicks(titleField(), "!");
    EXPECT_EQ(store.selectedPanel()->title, longTitle + "!");

    store.setSelectedPanelID(store.panels().at(2).id);
    EXPECT_EQ(titleField()->text(), controlTitle);
}

TEST_F(EditorInspectorPanelTest, TheOrderControlsMoveTheSelectedPanel)
{
    open({samplePanel("Knee"), samplePanel("Hip")});
    press("Panel", "Move Right");
    EXPECT_EQ(store.panels().at(1).title, "Knee");
    EXPECT_EQ(stored().at(1).title, "Knee");
}

TEST_F(EditorInspectorPanelTest, TheAccentSwatchShowsTheAccentOrTheSystemAccentAndStoresAPick)
{
    PanelDefinition blue = samplePanel("Blue");
    blue.accentHex = "#3B82F6";
    PanelDefinition broken = samplePanel("Broken");
    broken.accentHex = "not a colour";
    open({blue, broken});
    EXPECT_EQ(accentSwatch()->working(), QColor(0x3B, 0x82, 0xF6));

    store.setSelectedPanelID(broken.id);
    EXPECT_EQ(accentSwatch()->working(), SemanticColors::accent(inspector->panelSection()->palette()));
    QTest::mouseClick(accentSwatch(), Qt::LeftButton);
    InspectorColorPanelBridge::shared().colorChanged(QColor(255, 0, 0));
    EXPECT_EQ(store.selectedPanel()->accentHex, "#FF0000");
    EXPECT_EQ(stored().at(1).accentHex, "#FF0000");
    // The bridge is shared beyond this test, so it is closed here instead of being left open for
    // later ones.
    InspectorColorPanelBridge::shared().close();
}

TEST_F(EditorInspectorPanelTest, TheLastPanelCannotBeDeleted)
{
    open({samplePanel("Only")});
    EXPECT_FALSE(button("Panel", "Delete")->isEnabled());
    // A disabled button cannot be clicked, so the method is called directly to show that it checks
    // the panel count itself: a toast appears and no question is asked.
    inspector->panelSection()->confirmDeletePanel();
    EXPECT_TRUE(showsToast("Cannot delete the last panel", Toast::Style::warning));
    EXPECT_TRUE(alerts.requests().isEmpty());
    EXPECT_EQ(store.panels().size(), 1);
}

TEST_F(EditorInspectorPanelTest, DeleteAsksFirstAndCancelKeepsEverything)
{
    open({samplePanel("Knee"), samplePanel("Hip")});
    store.setSelectedPanelID(store.panels().at(1).id);
    // The answer is queued before the press because the alert is answered while the press is
    // handled.
    alerts.answerNext("Cancel");
    press("Panel", "Delete");
    ASSERT_EQ(alerts.requests().size(), 1);
    const Alert::Request asked = alerts.requests().first();
    EXPECT_EQ(asked.message, "Delete Panel");
    EXPECT_EQ(asked.informativeText, "Are you sure you want to delete \"Hip\"? A backup will be saved automatically.");
    EXPECT_EQ(asked.style, Alert::Style::warning);
    EXPECT_EQ(asked.buttons, QStringList({"Delete", "Cancel"}));
    EXPECT_EQ(store.panels().size(), 2);

    alerts.answerNext("Delete");
    press("Panel", "Delete");
    ASSERT_EQ(store.panels().size(), 1);
    EXPECT_EQ(store.selectedPanel()->title, "Knee");
    EXPECT_EQ(stored().size(), 1);
    EXPECT_TRUE(showsToast("Panel deleted", Toast::Style::info));
    EXPECT_FALSE(button("Panel", "Delete")->isEnabled());
}

TEST_F(EditorInspectorPanelTest, SaveWritesTheFileAtOnceAndAgainWithTheWorkingCopyAfterTheCommit)
{
    open({samplePanel("Knee", 2)});
    startEditing();
    QList<PanelButton> moved = store.workingButtons();
    moved[0].x = 120;
    store.setWorkingButtons(moved);
    // With the old file gone, a file found later must come from a save made after this line.
    QFile::remove(sandbox.panelsFile());

    const QUuid movedID = moved[0].id;
    auto storedX = [&] {
        // Held in a named list because the loop below refers to its buttons, which must live as
        // long as the loop runs.
        const QList<PanelDefinition> panels = stored();
        for (const PanelButton& button : panels.first().buttons) {
            if (button.id == movedID)
                return button.x;
        }
        // Neither 0 nor 120, so a missing button cannot pass for either expected position.
        return -1.0;
    };
    shortcut(Qt::Key_S, Qt::ControlModifier);
    sandbox.store.waitForSaves();
    EXPECT_TRUE(QFileInfo::exists(sandbox.panelsFile())) << "Ctrl+S saves at once";
    // The first save still holds the committed x of 0; the working copy's 120 arrives with the
    // second save, after settle().
    EXPECT_EQ(storedX(), 0);
    settle();
    EXPECT_EQ(storedX(), 120);
}
