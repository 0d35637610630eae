#include "StoreSandbox.h"

#include "app/EditModeKeyboardMonitor.h"

#include "QtPrinting.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// A window of the program with a plain button that has the keyboard, a text field, and menu
// actions on keys the monitor also uses; the store is in edit mode on the first of two panels.
class EditModeKeyboardMonitorTest : public ::testing::Test {
protected:
    EditModeKeyboardMonitorTest()
    {
        sandbox.load();
        PanelDefinition first = samplePanel("First", 3);
        PanelDefinition second = samplePanel("Second", 0);
        for (int i = 0; i < 3; ++i) {
            first.buttons[i].x = 10 + 100 * i;
            first.buttons[i].y = 20;
        }
        sandbox.store.setPanels({first, second});
        sandbox.store.setSelectedPanelID(first.id);
        sandbox.store.setEditing(true);
        sandbox.store.beginEditSession();
        a = first.buttons[0].id;

        auto* layout = new QVBoxLayout(&window);
        plain = new QPushButton("Plain", &window);
        field = new QLineEdit("typed", &window);
        layout->addWidget(plain);
        layout->addWidget(field);
        duplicate = addAction(QKeySequence("Ctrl+D"));
        deselectAllMenu = addAction(QKeySequence("Ctrl+Shift+D"));
        undoMenu = addAction(QKeySequence("Ctrl+Z"));
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        plain->setFocus();
    }

    QAction* addAction(const QKeySequence& keys)
    {
        auto* action = new QAction(&window);
        action->setShortcut(keys);
        window.addAction(action);
        QObject::connect(action, &QAction::triggered, [this, action] { triggered.append(action); });
        return action;
    }

    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}, QWidget* to = nullptr)
    {
        QTest::keyClick(to ? to : QApplication::focusWidget(), key, modifiers);
    }

    QPointF positionOf(const QUuid& id) const
    {
        for (const PanelButton& button : sandbox.store.workingButtons()) {
            if (button.id == id)
                return {button.x, button.y};
        }
        return {-1, -1};
    }

    StoreSandbox sandbox;
    EditModeKeyboardMonitor monitor{sandbox.store};
    QWidget window;
    QPushButton* plain;
    QLineEdit* field;
    QAction* duplicate;
    QAction* deselectAllMenu;
    QAction* undoMenu;
    QList<QAction*> triggered;
    QUuid a;
};

} // namespace

TEST_F(EditModeKeyboardMonitorTest, TheSelectionKeysActOnTheCanvasAndNeverReachTheMenus)
{
    sandbox.store.setSelection({a});
    key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(sandbox.store.selection().size(), 3);
    key(Qt::Key_D, Qt::ControlModifier);
    EXPECT_TRUE(sandbox.store.selection().isEmpty());
    EXPECT_TRUE(triggered.isEmpty()) << "Ctrl+D deselects and does not duplicate";

    sandbox.store.setSelection({a});
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } passedOn[] = {{Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier},
                    {Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier},
                    {Qt::Key_A, Qt::NoModifier},
                    {Qt::Key_Delete, Qt::NoModifier}};
    for (const auto& pressed : passedOn) {
        SCOPED_TRACE(QKeySequence(pressed.key | pressed.modifiers).toString().toStdString());
        key(pressed.key, pressed.modifiers);
        EXPECT_EQ(sandbox.store.selection(), QSet<QUuid>{a});
    }
    EXPECT_EQ(triggered, QList<QAction*>{deselectAllMenu}) << "Ctrl+Shift+D reaches its menu item";
}

TEST_F(EditModeKeyboardMonitorTest, AWindowThatKeepsControlDDuplicatesWithItAndTheSelectionStays)
{
    window.setProperty(EditModeKeyboardMonitor::keepsControlDProperty, true);
    sandbox.store.setSelection({a});
    key(Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(triggered, QList<QAction*>{duplicate});
    EXPECT_EQ(sandbox.store.selection(), QSet<QUuid>{a});
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(triggered, QList<QAction*>{duplicate}) << "the other keys are still the monitor's";
}

TEST_F(EditModeKeyboardMonitorTest, ClipboardKeysCopyCutAndPasteTheSelectedButtons)
{
    sandbox.store.setSelection({a});
    key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(sandbox.store.clipboard().size(), 1);
    key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(sandbox.store.workingButtons().size(), 4);
    EXPECT_EQ(QPointF(sandbox.store.workingButtons().last().x, sandbox.store.workingButtons().last().y),
              QPointF(10, 10)) << "pasted with its corner at (10, 10)";
    sandbox.store.setSelection({a});
    key(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(sandbox.store.workingButtons().size(), 3);
}

TEST_F(EditModeKeyboardMonitorTest, ArrowsNudgeTheSelectionAndEachPressIsOneUndoStep)
{
    sandbox.store.setSelection({a});
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QPointF expected;
    } nudges[] = {
        {Qt::Key_Right, Qt::NoModifier, {11, 20}},    {Qt::Key_Right, Qt::ShiftModifier, {21, 20}},
        {Qt::Key_Up, Qt::NoModifier, {21, 19}},       {Qt::Key_Down, Qt::ShiftModifier, {21, 29}},
        {Qt::Key_Left, Qt::ControlModifier, {20, 29}}, {Qt::Key_Left, Qt::ShiftModifier | Qt::AltModifier, {10, 29}},
    };
    for (const auto& nudge : nudges) {
        key(nudge.key, nudge.modifiers);
        EXPECT_EQ(positionOf(a), nudge.expected);
    }
    EXPECT_EQ(sandbox.store.undoStack().size(), 6);

    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(positionOf(a), QPointF(20, 29)) << "one undo takes back the last press only";
    EXPECT_TRUE(triggered.isEmpty()) << "the menu's Undo is not reached as well";
    key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(positionOf(a), QPointF(10, 29));

    sandbox.clock.advance(300ms);
    const QList<PanelButton> saved = sandbox.storedPanels().first().buttons;
    const auto stored = std::find_if(saved.begin(), saved.end(), [this](const PanelButton& b) { return b.id == a; });
    ASSERT_NE(stored, saved.end());
    EXPECT_EQ(QPointF(stored->x, stored->y), QPointF(10, 30)) << "committed after 0.3 s, on the grid";
}

TEST_F(EditModeKeyboardMonitorTest, ArrowsWithNothingSelectedDoNothingAndAreSwallowed)
{
    sandbox.store.setSelection({});
    key(Qt::Key_Left);
    key(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_TRUE(sandbox.store.undoStack().isEmpty());
    EXPECT_FALSE(sandbox.store.hasPendingCommit());
}

TEST_F(EditModeKeyboardMonitorTest, BracketsMoveTheSelectedPanelAmongThePanels)
{
    const QString first = sandbox.store.panels()[0].id;
    key(Qt::Key_BracketRight, Qt::ControlModifier);
    EXPECT_EQ(sandbox.store.panels()[1].id, first);
    key(Qt::Key_BracketLeft, Qt::ControlModifier);
    EXPECT_EQ(sandbox.store.panels()[0].id, first);
}

TEST_F(EditModeKeyboardMonitorTest, ATextFieldWithTheKeyboardGetsEveryKey)
{
    sandbox.store.setSelection({a});
    field->setFocus();
    key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(field->selectedText(), "typed");
    EXPECT_EQ(sandbox.store.selection(), QSet<QUuid>{a});
    key(Qt::Key_Left);
    EXPECT_EQ(positionOf(a), QPointF(10, 20));
    key(Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(triggered, QList<QAction*>{duplicate}) << "with text focused Ctrl+D is the menu's Duplicate";
}

TEST_F(EditModeKeyboardMonitorTest, OutsideEditModeEveryKeyPassesOn)
{
    sandbox.store.setSelection({a});
    sandbox.store.setEditing(false);
    key(Qt::Key_D, Qt::ControlModifier);
    key(Qt::Key_Right);
    EXPECT_EQ(sandbox.store.selection(), QSet<QUuid>{a});
    EXPECT_EQ(positionOf(a), QPointF(10, 20));
    EXPECT_EQ(triggered, QList<QAction*>{duplicate});
}

TEST_F(EditModeKeyboardMonitorTest, EscapeDeselectsAndStillClosesADialog)
{
    sandbox.store.setSelection({a});
    QDialog dialog(&window);
    dialog.open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    key(Qt::Key_Escape, Qt::NoModifier, &dialog);
    EXPECT_TRUE(sandbox.store.selection().isEmpty());
    EXPECT_FALSE(dialog.isVisible()) << "the dialog was cancelled by the same key";
}
