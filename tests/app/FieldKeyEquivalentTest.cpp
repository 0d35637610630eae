#include "MenuBarFixture.h"
#include "QtPrinting.h"
#include "WaitUntil.h"

#include "app/MainPanelWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>

#include <tuple>

// The key equivalents of the menus with the keyboard in a text field of a window of the program
// (the inspector's or the settings' fields): every one runs its command, except the keys the
// field edits its text with. Under the offscreen platform the fields take Windows' bindings; on
// an X server (the end-to-end tests run this table there too) they take the desktop's, where a
// line edit also binds Ctrl+E to the end of its line.

namespace {

// What a field shows: its text, where its cursor is and what is selected.
struct FieldText {
    QString text;
    int cursor = 0;
    QString selected;
    bool operator==(const FieldText&) const = default;
};

void PrintTo(const FieldText& field, std::ostream* out)
{
    *out << '"' << field.text.toStdString() << "\" cursor " << field.cursor << " selected \""
         << field.selected.toStdString() << '"';
}

// The line edit a spin box or an editable combo box edits with.
QLineEdit* lineEditOf(QWidget* field)
{
    if (auto* combo = qobject_cast<QComboBox*>(field))
        return combo->lineEdit();
    if (qobject_cast<QAbstractSpinBox*>(field))
        return field->findChild<QLineEdit*>();
    return qobject_cast<QLineEdit*>(field);
}

FieldText textOf(QWidget* field)
{
    if (QLineEdit* line = lineEditOf(field))
        return {line->text(), line->cursorPosition(), line->selectedText()};
    if (auto* combo = qobject_cast<QComboBox*>(field))
        return {combo->currentText(), combo->currentIndex(), {}};
    const QTextCursor cursor = qobject_cast<QTextEdit*>(field) ? qobject_cast<QTextEdit*>(field)->textCursor()
                                                               : qobject_cast<QPlainTextEdit*>(field)->textCursor();
    return {cursor.document()->toPlainText(), cursor.position(), cursor.selectedText()};
}

void moveCursorToStart(QWidget* field)
{
    if (QLineEdit* line = lineEditOf(field))
        line->setCursorPosition(0);
    else if (auto* text = qobject_cast<QTextEdit*>(field))
        text->moveCursor(QTextCursor::Start);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(field))
        plain->moveCursor(QTextCursor::Start);
}

void selectAllOf(QWidget* field)
{
    if (QLineEdit* line = lineEditOf(field))
        line->selectAll();
    else if (auto* text = qobject_cast<QTextEdit*>(field))
        text->selectAll();
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(field))
        plain->selectAll();
}

class FieldKeyFixture;

// A kind of field, with two lines of text where it takes them.
struct FieldKind {
    const char* name;
    std::function<QWidget*(FieldKeyFixture&)> field;
};

void PrintTo(const FieldKind& kind, std::ostream* out)
{
    *out << kind.name;
}

// The program in edit mode with the first button selected, and the field that has the keyboard
// in a window of its own.
class FieldKeyFixture : public KeyEquivalentFixture {
public:
    QWidget* field = nullptr;

    QWidget* add(QWidget* made)
    {
        window.layout()->addWidget(made);
        return made;
    }

    // The inspector that edit mode opened.
    static QWidget* inspector()
    {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->isVisible() && window->windowTitle() == QLatin1String("Inspector"))
                return window;
        }
        return nullptr;
    }

protected:
    void giveTheKeyboardTo(const FieldKind& kind)
    {
        window.setWindowTitle(QStringLiteral("Fields"));
        new QVBoxLayout(&window);
        field = kind.field(*this);
        ASSERT_NE(field, nullptr);
        if (field->window() == &window)
            window.show();
        // Edit mode gives the panel the keyboard on its way; the user then clicks into the field.
        ASSERT_TRUE(waitUntil([this] {
            field->window()->activateWindow();
            field->setFocus();
            return QApplication::activeWindow() == field->window() && field->hasFocus();
        }));
        moveCursorToStart(field);
    }

    void pressInField(QKeyCombination keys) { press(QApplication::focusWidget(), keys); }

    QWidget window;
};

const std::vector<FieldKind> fieldsOfAWindow{
    {"LineEdit", [](FieldKeyFixture& test) { return test.add(new QLineEdit(QStringLiteral("Blood pressure"))); }},
    {"TextEdit",
     [](FieldKeyFixture& test) {
         auto* text = new QTextEdit;
         text->setPlainText(QStringLiteral("Blood pressure\nPulse"));
         return test.add(text);
     }},
    {"PlainTextEdit",
     [](FieldKeyFixture& test) { return test.add(new QPlainTextEdit(QStringLiteral("Blood pressure\nPulse"))); }},
    {"SpinBox",
     [](FieldKeyFixture& test) {
         auto* spin = new QSpinBox;
         spin->setRange(0, 1000000);
         spin->setValue(120);
         return test.add(spin);
     }},
    {"EditableComboBox",
     [](FieldKeyFixture& test) {
         auto* combo = new QComboBox;
         combo->setEditable(true);
         combo->addItems({QStringLiteral("Blood pressure"), QStringLiteral("Pulse")});
         return test.add(combo);
     }},
};

// The panel's title in the inspector, where the fault was met.
const FieldKind inspectorTitle{"InspectorTitle", [](FieldKeyFixture&) -> QWidget* {
         QWidget* inspector = FieldKeyFixture::inspector();
         if (!inspector)
             return nullptr;
         for (QLineEdit* line : inspector->findChildren<QLineEdit*>()) {
             if (line->placeholderText() == QLatin1String("Title"))
                 return line;
         }
         return nullptr;
     }};

const FieldKind comboBox{"ComboBox", [](FieldKeyFixture& test) {
                             auto* combo = new QComboBox;
                             combo->addItems({QStringLiteral("Blood pressure"), QStringLiteral("Pulse")});
                             return test.add(combo);
                         }};

std::vector<FieldKind> textFields()
{
    std::vector<FieldKind> fields = fieldsOfAWindow;
    fields.push_back(inspectorTitle);
    return fields;
}

std::vector<FieldKind> everyField()
{
    std::vector<FieldKind> fields = textFields();
    fields.push_back(comboBox);
    return fields;
}

std::vector<KeyCase> keysFromAField()
{
    using Test = KeyEquivalentFixture;
    std::vector<KeyCase> keys = keysFromAnyWindow();
    keys.push_back({"ToggleInspector", Qt::CTRL | Qt::Key_I,
                    [](Test&) { EXPECT_EQ(FieldKeyFixture::inspector(), nullptr) << "the inspector was on screen"; }});
    keys.push_back({"ShowVantrel", Qt::CTRL | Qt::Key_0, [](Test& test) {
                        EXPECT_TRUE(QTest::qWaitForWindowActive(test.app.panel())) << "the panel took the keyboard";
                    }});
    keys.push_back({"Minimize", Qt::CTRL | Qt::Key_M, [](Test& test) {
                        EXPECT_TRUE(static_cast<FieldKeyFixture&>(test).field->window()->isMinimized());
                    }});
    return keys;
}

template <typename Row>
std::string caseName(const ::testing::TestParamInfo<std::tuple<FieldKind, Row>>& info)
{
    return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
}

} // namespace

class FieldKeyEquivalentTest : public FieldKeyFixture,
                               public ::testing::WithParamInterface<std::tuple<FieldKind, KeyCase>> {
protected:
    void SetUp() override
    {
        FieldKeyFixture::SetUp();
        giveTheKeyboardTo(std::get<0>(GetParam()));
    }
};

TEST_P(FieldKeyEquivalentTest, TheCommandRunsOnceAndTheFieldIsLeftAsItWas)
{
    const FieldText before = textOf(field);
    pressInField(std::get<1>(GetParam()).keys);
    std::get<1>(GetParam()).expectDoneOnce(*this);
    EXPECT_EQ(textOf(field), before);
}

INSTANTIATE_TEST_SUITE_P(Fields, FieldKeyEquivalentTest,
                         ::testing::Combine(::testing::ValuesIn(everyField()), ::testing::ValuesIn(keysFromAField())),
                         caseName<KeyCase>);

namespace {

// A key the field edits its text with: what is done to the field first, and what the field shows
// afterwards given what it showed before that.
struct KeptKey {
    const char* name;
    QKeyCombination keys;
    std::function<void(QWidget*)> prepare;
    std::function<void(const FieldText& after, const FieldText& before)> expectInField;
};

void PrintTo(const KeptKey& key, std::ostream* out)
{
    *out << key.name;
}

void typeADigit(QWidget*)
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_4);
}

const std::vector<KeptKey> keptKeys{
    {"SelectAll", Qt::CTRL | Qt::Key_A, [](QWidget*) {},
     [](const FieldText& after, const FieldText& before) {
         EXPECT_EQ(after.text, before.text);
         EXPECT_EQ(after.selected.size(), before.text.size());
     }},
    {"Copy", Qt::CTRL | Qt::Key_C, selectAllOf,
     [](const FieldText& after, const FieldText& before) {
         EXPECT_EQ(after.text, before.text);
         EXPECT_EQ(QApplication::clipboard()->text().size(), before.text.size());
     }},
    {"Cut", Qt::CTRL | Qt::Key_X, selectAllOf,
     [](const FieldText& after, const FieldText&) { EXPECT_EQ(after.text, QString()); }},
    {"Paste", Qt::CTRL | Qt::Key_V, [](QWidget*) { QApplication::clipboard()->setText(QStringLiteral("42")); },
     [](const FieldText& after, const FieldText& before) { EXPECT_EQ(after.text, QStringLiteral("42") + before.text); }},
    {"Undo", Qt::CTRL | Qt::Key_Z, typeADigit,
     [](const FieldText& after, const FieldText& before) { EXPECT_EQ(after.text, before.text); }},
    {"Redo", Qt::CTRL | Qt::SHIFT | Qt::Key_Z,
     [](QWidget* field) {
         typeADigit(field);
         QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
     },
     [](const FieldText& after, const FieldText& before) { EXPECT_EQ(after.text, QStringLiteral("4") + before.text); }},
};

} // namespace

class FieldKeepsKeyTest : public FieldKeyFixture, public ::testing::WithParamInterface<std::tuple<FieldKind, KeptKey>> {
protected:
    void SetUp() override
    {
        FieldKeyFixture::SetUp();
        giveTheKeyboardTo(std::get<0>(GetParam()));
    }
};

TEST_P(FieldKeepsKeyTest, TheFieldEditsItsTextAndTheProgramDoesNothing)
{
    const KeptKey& key = std::get<1>(GetParam());
    const FieldText before = textOf(field);
    const QSet<QUuid> selection = store().selection();
    key.prepare(field);
    pressInField(key.keys);
    key.expectInField(textOf(field), before);
    EXPECT_EQ(store().selection(), selection);
    EXPECT_EQ(store().workingButtons().size(), buttonsBefore);
    EXPECT_TRUE(store().isEditing());
    EXPECT_TRUE(alerts.requests().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Fields, FieldKeepsKeyTest,
                         ::testing::Combine(::testing::ValuesIn(textFields()), ::testing::ValuesIn(keptKeys)),
                         caseName<KeptKey>);

// Simple mode hides "Enter Edit Mode" (and ends edit mode, closing the inspector): no menu item
// takes Ctrl+E, and the field does with it what the desktop binds it to (on X11 a line edit's
// cursor goes to the end of the line).
class FieldWithoutMenuKeyTest : public FieldKeyFixture, public ::testing::WithParamInterface<FieldKind> {
protected:
    void SetUp() override
    {
        FieldKeyFixture::SetUp();
        sandbox.settings.setSimpleMode(true);
        giveTheKeyboardTo(GetParam());
    }
};

TEST_P(FieldWithoutMenuKeyTest, AKeyNoShownItemBindsIsTheFieldsOwn)
{
    pressInField(Qt::CTRL | Qt::Key_E);
    const FieldText afterKey = textOf(field);
    moveCursorToStart(field);
    if (QKeySequence::keyBindings(QKeySequence::MoveToEndOfLine).contains(QKeySequence(Qt::CTRL | Qt::Key_E)))
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    EXPECT_EQ(afterKey, textOf(field));
    EXPECT_TRUE(alerts.requests().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Fields, FieldWithoutMenuKeyTest,
                         ::testing::ValuesIn(fieldsOfAWindow),
                         [](const ::testing::TestParamInfo<FieldKind>& info) { return std::string(info.param.name); });
