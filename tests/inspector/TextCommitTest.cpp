/*
 * Checks that text typed into the inspector's label and output fields ends up in the button it was
 * loaded from, however the selection and the keyboard focus move on. `editThenMove` types for
 * button A and changes the selection in one of three orders, and `expectOnlyAChanged` then
 * compares all the working buttons with the fixture's own. The remaining tests cover link buttons,
 * unchanged and unusual labels, and a coordinator without a store.
 */
#include "OutputActionSectionFixture.h"

#include "inspector/ActionEditor.h"
#include "inspector/ButtonLabelRow.h"
#include "inspector/TextOutputEditor.h"

#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

// How the text field loses the keyboard while the selection moves on.
enum class Order {
    // Focus goes elsewhere in the inspector first, then the selection changes.
    focusFirst,
    // The selection changes first (by a key, a command or the canvas), then focus goes.
    selectionFirst,
    // Another window is activated, as a click on the canvas in the panel window does, then the
    // selection changes.
    otherWindowFirst,
};

// The last case leaves the switch instead of returning, so the function ends in a return whatever
// value comes in.
const char* orderName(Order order)
{
    switch (order) {
    case Order::focusFirst:
        return "focus out, then selection change";
    case Order::selectionFirst:
        return "selection change, then focus out";
    case Order::otherWindowFirst:
        break;
    }
    return "other window activated, then selection change";
}

class TextCommitTest : public OutputActionSectionFixture {
protected:
    // Types `typed` into `field` while button A alone is selected, then moves the selection to
    // `next` in `order`.
    void editThenMove(QWidget* field, const QString& typed, const QSet<QUuid>& next, Order order)
    {
        // Selecting A comes before the focus and the typing, because the field has to be loaded
        // from A for the text to belong to it.
        store.setSelection({id(0)});
        focus(field);
        retype(field, typed);
        switch (order) {
        case Order::focusFirst:
            field->clearFocus();
            store.setSelection(next);
            break;
        case Order::selectionFirst:
            // The hard order: when the focus goes, the store already names other buttons, so a
            // write aimed at the current selection would put A's text into them. Where the move
            // disables the field, Qt takes the focus away by itself and `clearFocus()` has nothing
            // left to do.
            store.setSelection(next);
            field->clearFocus();
            break;
        case Order::otherWindowFirst: {
            QWidget canvas;
            canvas.show();
            canvas.activateWindow();
            // Activation is asynchronous. Without the wait the selection could change while the
            // field still has the keyboard, which would repeat the order above. The canvas lives
            // only until the end of this case.
            ASSERT_TRUE(QTest::qWaitForWindowActive(&canvas));
            store.setSelection(next);
            break;
        }
        }
        // The section's window gets the keyboard back so that the next round can focus a field in
        // it. A failed ASSERT leaves only this helper, and the calling test goes on.
        section->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(section.get()));
    }

    // The selections the field's text must not reach: another button alone, the old one with
    // another, two others, nothing.
    QList<QSet<QUuid>> nextSelections() const
    {
        return {{id(1)}, {id(0), id(1)}, {id(1), id(2)}, {}};
    }

    void expectOnlyAChanged(const std::function<QString(const PanelButton&)>& field, const QString& expectedA)
    {
        // A is held against the typed text, the others from index 1 on against the fixture's
        // buttons, so a text that also reached B or C fails with the index of that button.
        EXPECT_EQ(field(working(0)), expectedA);
        for (int index = 1; index < buttons.size(); ++index)
            EXPECT_EQ(field(working(index)), field(button(index))) << "button " << index;
    }
};

TEST_F(TextCommitTest, ALabelIsWrittenOnlyIntoTheButtonItWasLoadedFrom)
{
    const auto label = [](const PanelButton& button) { return button.label; };
    // A keeps its text from round to round, so each round types a new one; a repeated text would
    // pass even if nothing had been written. The number also finds the round: with four selections
    // per order, "typed 7" is the third selection of the second order, B and C together after
    // `selectionFirst`.
    int round = 0;
    for (Order order : {Order::focusFirst, Order::selectionFirst, Order::otherWindowFirst}) {
        for (const QSet<QUuid>& next : nextSelections()) {
            SCOPED_TRACE(std::string(orderName(order)) + ", " + std::to_string(next.size()) + " selected next");
            const QString typed = QStringLiteral("typed %1").arg(++round);
            editThenMove(labelField(), typed, next, order);
            expectOnlyAChanged(label, typed);
            // The label can be edited for a single button only: of the four selections just B
            // alone leaves the field enabled, and there it must show B's own label instead of the
            // text typed for A.
            EXPECT_EQ(labelField()->isEnabled(), next.size() == 1);
            if (next == QSet<QUuid>{id(1)}) {
                EXPECT_EQ(labelField()->text(), "B");
            }
            EXPECT_TRUE(store.undoStack().isEmpty());
        }
    }
}

TEST_F(TextCommitTest, AnOutputIsWrittenOnlyIntoTheButtonItWasLoadedFrom)
{
    setOutput(1, QStringLiteral("B types this"));
    setOutput(2, QStringLiteral("{{url:https://example.com}}"));
    // The placeholder keeps a button without an output apart from one whose output is an empty
    // text.
    const auto output = [](const PanelButton& button) { return button.output.value_or(QStringLiteral("<none>")); };
    int round = 0;
    for (Order order : {Order::focusFirst, Order::selectionFirst, Order::otherWindowFirst}) {
        // C alone joins the list here because it holds a link, for which the text editor is not
        // the one in use. That makes five selections per order.
        for (const QSet<QUuid>& next : nextSelections() + QList<QSet<QUuid>>{{id(2)}}) {
            SCOPED_TRACE(std::string(orderName(order)) + ", " + std::to_string(next.size()) + " selected next");
            const QString typed = QStringLiteral("Hello {{date:yyyy}} %1").arg(++round);
            editThenMove(outputEditor(), typed, next, order);
            expectOnlyAChanged(output, typed);
            EXPECT_TRUE(store.undoStack().isEmpty());
        }
    }
}

TEST_F(TextCommitTest, MovingToALinkButtonKeepsTheTextAndItsButtonUntilTextIsChosenAgain)
{
    setOutput(2, QStringLiteral("{{url:https://example.com}}"));
    ActionEditor* editor = section->actionEditor();
    store.setSelection({id(0)});
    focus(outputEditor());
    retype(outputEditor(), QStringLiteral("for A"));
    store.setSelection({id(2)});

    // No `clearFocus()` was called, so the move to C has to bring the text to A by itself. The
    // text editor is not loaded from the link button and goes on showing "for A".
    EXPECT_EQ(editor->selectedActionType(), ButtonActionType::openLink);
    EXPECT_EQ(outputEditor()->toPlainText(), "for A");
    EXPECT_EQ(working(0).output, "for A");
    EXPECT_EQ(working(2).output, "{{url:https://example.com}}");

    // The text editor comes on screen again with the link button's whole output.
    editor->selectActionType(ButtonActionType::text);
    EXPECT_EQ(outputEditor()->toPlainText(), "{{url:https://example.com}}");
    EXPECT_FALSE(editor->textEditor()->applyButton()->isEnabled());
    // The field now belongs to C. Visiting and leaving it unedited must neither change C's link
    // nor carry it over to A.
    focus(outputEditor());
    outputEditor()->clearFocus();
    EXPECT_EQ(working(0).output, "for A");
    EXPECT_EQ(working(2).output, "{{url:https://example.com}}");
}

TEST_F(TextCommitTest, ReturnAndFocusLossWriteTheLabelAsTypedEvenWhenUnchanged)
{
    store.setSelection({id(0)});
    // Leaving the field writes even though nothing was typed: the label stays "A", yet a commit is
    // pending.
    focus(labelField());
    labelField()->clearFocus();
    EXPECT_TRUE(store.hasPendingCommit());
    EXPECT_EQ(working(0).label, "A");
    settle();

    // An empty label, outer spaces and a non-breaking space would each be changed by trimming or
    // by normalizing white space.
    const QString cases[] = {"", "  spaced  ", "Knee\u00A0reflex"};
    for (const QString& typed : cases) {
        focus(labelField());
        retype(labelField(), typed);
        EXPECT_EQ(working(0).label, button(0).label) << "nothing is written while typing";
        QTest::keyClick(labelField(), Qt::Key_Return);
        EXPECT_EQ(working(0).label, typed);
        labelField()->clearFocus();
        store.setSelection({id(0)});
        // The expected label follows what was written. Without this the second round would compare
        // the working label, by then "", with the old "A" before Return is pressed.
        buttons[0].label = typed;
    }
    EXPECT_TRUE(store.undoStack().isEmpty());
    settle();
    // Only the last of the three labels is left in the stored panel.
    EXPECT_EQ(stored()[0].buttons[0].label, "Knee\u00A0reflex");
}

TEST_F(TextCommitTest, ALabelWithLineBreaksSurvivesAVisitToTheField)
{
    QList<PanelButton> changed = store.workingButtons();
    // The field is a one-line edit, but a visit without typing must give back both the line feed
    // and the carriage return pair unchanged.
    changed[0].label = QStringLiteral("Line one\nLine two\r\n");
    store.setWorkingButtons(changed);
    store.setSelection({id(0)});
    focus(labelField());
    labelField()->clearFocus();
    EXPECT_EQ(working(0).label, "Line one\nLine two\r\n");
}

TEST_F(TextCommitTest, WithoutTheStoreTheLabelIsNotWritten)
{
    store.setSelection({id(0)});
    InspectorCoordinator orphan(nullptr);
    // The section itself has the store, while its coordinator has none. Both ways to commit,
    // Return and the loss of focus, are tried, and neither may change A or leave a commit pending.
    OutputActionSection detached(store, orphan);
    detached.show();
    detached.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&detached));
    QLineEdit* field = detached.labelRow()->field();
    focus(field);
    retype(field, QStringLiteral("lost"));
    QTest::keyClick(field, Qt::Key_Return);
    field->clearFocus();
    EXPECT_EQ(working(0).label, "A");
    EXPECT_FALSE(store.hasPendingCommit());
}

} // namespace
