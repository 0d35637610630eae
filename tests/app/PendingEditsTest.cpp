/*
 * Runs a grid of inspector fields and commands as parameterised tests, and a second set for
 * renaming a section heading. A test types into the field, runs the command without confirming,
 * then collects the result from where that command leaves it: the store, its clipboard or a file.
 * The tables hold functions instead of widgets, because they are built before any window exists.
 * These functions reach the program through the fixture passed to them, so run has to come before
 * the matching read.
 */
#include "MenuBarFixture.h"
#include "QtPrinting.h"
#include "WaitUntil.h"

#include "app/CanvasArea.h"
#include "app/MainView.h"
#include "app/navigation/DraggablePanelPill.h"
#include "app/navigation/PanelNavModern.h"
#include "app/navigation/PanelNavigationBar.h"
#include "canvas/EditablePanelCanvas.h"
#include "inspector/FindingsListEditor.h"
#include "inspector/HeadingRowContent.h"
#include "inspector/ItemListRow.h"
#include "inspector/TextOutputEditor.h"
#include "interactive/editors/MultilineTextEditor.h"
#include "library/TemplatesFolder.h"
#include "model/document/PanelListCodec.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>

#include <ostream>
#include <tuple>

// Text typed into a field of the inspector and not confirmed (no Return, no Apply, the field
// still has the keyboard) when a command runs or the program ends: the command acts on the
// typed text, as the user sees it, and the end keeps it.

namespace {

// Hidden windows are passed over even if they bear the title; the result is null when no inspector
// is shown.
QWidget* inspectorWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->windowTitle() == QLatin1String("Inspector"))
            return window;
    }
    return nullptr;
}

// Returns the first match among all descendants, or null if the inspector is not shown or nothing
// fits. Without a predicate, the first widget of the type is taken.
template <typename Widget>
Widget* inInspector(const std::function<bool(Widget*)>& which = [](Widget*) { return true; })
{
    QWidget* inspector = inspectorWindow();
    if (!inspector)
        return nullptr;
    for (Widget* widget : inspector->findChildren<Widget*>()) {
        if (which(widget))
            return widget;
    }
    return nullptr;
}

// The panel of that title among `panels`.
std::optional<PanelDefinition> panelTitled(const QList<PanelDefinition>& panels, const QString& title)
{
    for (const PanelDefinition& panel : panels) {
        if (panel.title == title)
            return panel;
    }
    return std::nullopt;
}

// A file that cannot be opened or decoded gives an empty list, which the tests later report as a
// missing button.
QList<PanelDefinition> panelsInFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const auto panels = PanelListCodec::decode(file.readAll());
    return panels.ok() ? panels.value() : QList<PanelDefinition>();
}

// The helpers are public because the functions in the command tables call them from outside the
// class.
class TypedTextFixture : public KeyEquivalentFixture {
protected:
    void SetUp() override
    {
        KeyEquivalentFixture::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so the body can rely on an
        // open inspector.
        ASSERT_NE(inspectorWindow(), nullptr) << "edit mode shows the inspector";
    }

public:
    // Gives the field the keyboard, as a click into it does, and replaces its text by typing.
    void typeInto(QWidget* field, const QString& text)
    {
        // A failed ASSERT returns from this helper alone; callers must check HasFatalFailure
        // before they go on.
        ASSERT_NE(field, nullptr);
        // Activation may take effect later or be lost, so it is asked for again at each poll until
        // the window is active and the field has the focus.
        ASSERT_TRUE(waitUntil([field] {
            field->window()->activateWindow();
            field->setFocus();
            return QApplication::activeWindow() == field->window() && field->hasFocus();
        }));
        // With everything selected, the first key typed replaces the old text. A field that is not
        // a QLineEdit must be a QTextEdit, as the other cast is not checked.
        if (auto* line = qobject_cast<QLineEdit*>(field))
            line->selectAll();
        else
            qobject_cast<QTextEdit*>(field)->selectAll();
        QTest::keyClicks(field, text);
    }

    // The keys go to whichever widget has the focus, so typeInto has to come first for the typed
    // field to receive them.
    void pressInField(QKeyCombination keys) { press(QApplication::focusWidget(), keys); }

    // Presses the key equivalent of one of the inspector's buttons and waits for its click.
    void pressForInspectorButton(QKeyCombination keys, const QString& title)
    {
        // The title may be the visible text or the accessible name, so a button without text is
        // found as well.
        QPushButton* button = inInspector<QPushButton>([&title](QPushButton* candidate) {
            return candidate->text() == title || candidate->accessibleName() == title;
        });
        ASSERT_NE(button, nullptr) << title.toStdString();
        // The spy is attached before the keys are pressed, so a click that comes at once is
        // counted too.
        QSignalSpy clicked(button, &QPushButton::clicked);
        pressInField(keys);
        ASSERT_TRUE(waitUntil([&clicked] { return clicked.count() == 1; })) << title.toStdString();
    }

    void choosePanel(const QString& title)
    {
        auto* bar = app.mainView()->findChild<PanelNavigationBar*>(QStringLiteral("panelNavigation"));
        ASSERT_NE(bar, nullptr);
        for (const DraggablePanelPill* pill : bar->pillRow()->pills()) {
            if (pill->look().title == title) {
                // The click is sent to the row, at the centre of the pill's geometry, not to the
                // pill.
                QTest::mouseClick(bar->pillRow(), Qt::LeftButton, {}, pill->geometry().center());
                return;
            }
        }
        // This failure is not fatal: the test goes on and fails again where it looks for the
        // result.
        ADD_FAILURE() << "no pill " << title.toStdString();
    }

    // The panels file as it is once the saves asked for are written.
    QList<PanelDefinition> saved() { return savedPanels(); }
};

// A field of the inspector that holds typed text until it is confirmed.
struct Field {
    const char* name;
    // Called in the test body, after SetUp has opened the inspector; null when the field is not
    // there.
    std::function<QWidget*()> widget;
    // Reads back from a stored or copied button the property that this field edits.
    std::function<QString(const PanelButton&)> text;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Field.
// It prints the name in place of the raw bytes.
void PrintTo(const Field& field, std::ostream* out)
{
    *out << field.name;
}

const std::vector<Field> fields{
    {"Label",
     [] { return inInspector<QLineEdit>([](QLineEdit* line) { return line->accessibleName() == "Button label"; }); },
     [](const PanelButton& button) { return button.label; }},
    {"Output",
     []() -> QWidget* {
         // The widget that takes the keys lies two levels inside the output editor.
         TextOutputEditor* editor = inInspector<TextOutputEditor>();
         return editor ? editor->editor()->editor() : nullptr;
     },
     [](const PanelButton& button) { return button.output.value_or(QString()); }},
};

} // namespace

// Command needs this name for its function parameters, while the class needs Command for its own
// parameter type; the forward declaration breaks the circle.
class TypedTextCommandTest;

namespace {

// A command given while the field holds the typed text, and the buttons it acted on, which must
// all hold that text: the typed button where it was stored or exported, its copies where it
// was copied.
struct Command {
    const char* name;
    std::function<void(TypedTextCommandTest&)> run;
    // Called after run. An empty list means that the button was not found, which the test treats
    // as a failure.
    std::function<QList<PanelButton>(TypedTextCommandTest&)> actedOn;
};

void PrintTo(const Command& command, std::ostream* out)
{
    *out << command.name;
}

} // namespace

class TypedTextCommandTest : public TypedTextFixture, public ::testing::WithParamInterface<std::tuple<Field, Command>> {
protected:
    void SetUp() override
    {
        TypedTextFixture::SetUp();
        // Relies on the base fixture leaving a button selected, which is the one whose fields are
        // typed into. Its id is kept because a command may change the selection.
        typed = store().selection().values().first();
        // Ids present before the command; a button with any other id afterwards is a copy.
        for (const PanelButton& button : store().workingButtons())
            shownBefore << button.id;
    }

public:
    // The typed button among `buttons`.
    QList<PanelButton> typedButton(const QList<PanelButton>& buttons) const
    {
        // No match gives an empty list, so the caller can assert on it instead of reading a button
        // that is not there.
        QList<PanelButton> found;
        for (const PanelButton& button : buttons) {
            if (button.id == typed)
                found << button;
        }
        return found;
    }

    // The typed button as the first panel holds it in `panels`.
    QList<PanelButton> typedButtonIn(const QList<PanelDefinition>& panels) const
    {
        const std::optional<PanelDefinition> first = panelTitled(panels, QStringLiteral("One"));
        return first ? typedButton(first->buttons) : QList<PanelButton>();
    }

    void exportAllPanels()
    {
        // The path is set before the keys are pressed, so the answer is ready when the command
        // asks for a file.
        dialogs.chooseNext(exported);
        pressInField(Qt::CTRL | Qt::SHIFT | Qt::Key_E);
    }

    // Opens the typed button's menu on the canvas with a secondary click and chooses the item.
    void chooseOnCanvas(const QString& item)
    {
        auto* canvas = qobject_cast<EditablePanelCanvas*>(app.mainView()->canvasArea()->standardCanvas());
        ASSERT_NE(canvas, nullptr);
        // The typed button must be among the working buttons, as first needs a list that is not
        // empty.
        const PanelButton button = typedButton(store().workingButtons()).first();
        // Five units in from the button's top left corner, converted from scene to viewport
        // coordinates, since the viewport receives the click.
        const QPoint at = canvas->mapFromScene(QPointF(button.x + 5, button.y + 5));
        QTest::mouseClick(canvas->viewport(), Qt::RightButton, {}, at);
        // The menu has to open without blocking: if it ran its own event loop, the click above
        // would not return while it is open.
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr) << "no menu";
        for (QAction* action : menu->actions()) {
            if (action->text() == item) {
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                return;
            }
        }
        // An open popup would take the input meant for other widgets, so it is closed before the
        // failure is reported.
        menu->close();
        ADD_FAILURE() << "no item " << item.toStdString();
    }

    QUuid typed;
    QSet<QUuid> shownBefore;
    // The sandbox belongs to a base class and is therefore built before this path is made from it.
    QString exported = sandbox.home.filePath(QStringLiteral("Exported.vtp"));
};

namespace {

const std::vector<Command> commands{
    {"DuplicateInTheInspector",
     [](TypedTextCommandTest& test) { test.pressForInspectorButton(Qt::CTRL | Qt::Key_D, QStringLiteral("Duplicate")); },
     [](TypedTextCommandTest& test) {
         QList<PanelButton> acted;
         // Keeps the typed button and all new ones. With A and B before, A typed into and C added
         // by the command, this gives A and C.
         for (const PanelButton& button : test.store().workingButtons()) {
             if (button.id == test.typed || !test.shownBefore.contains(button.id))
                 acted << button;
         }
         // Without this count, a command that made no copy would still pass on the original button
         // alone.
         EXPECT_EQ(acted.size(), 2) << "the button and its copy";
         return acted;
     }},
    {"CopyButtonOnTheCanvas", [](TypedTextCommandTest& test) { test.chooseOnCanvas(QStringLiteral("Copy Button")); },
     [](TypedTextCommandTest& test) { return test.store().clipboard(); }},
    {"SaveInTheInspector",
     [](TypedTextCommandTest& test) { test.pressForInspectorButton(Qt::CTRL | Qt::Key_S, QStringLiteral("Save")); },
     [](TypedTextCommandTest& test) { return test.typedButtonIn(test.saved()); }},
    {"SavePanelAsTemplate", [](TypedTextCommandTest& test) { test.pressInField(Qt::CTRL | Qt::SHIFT | Qt::Key_T); },
     [](TypedTextCommandTest& test) {
         // The template is looked up under the file name derived from the panel title, so this
         // depends on the typed button being in panel One.
         const QString path = *TemplatesFolder::templatesDirectory() + u'/' + TemplatesFolder::templateFileName("One");
         // Reading the file back shows what was written, not what the store holds; a file without
         // a readable panel gives an empty list.
         const std::optional<PanelDefinition> saved = TemplatesFolder::readPanelFile(path).panel;
         return saved ? test.typedButton(saved->buttons) : QList<PanelButton>();
     }},
    {"ExportAllPanels", [](TypedTextCommandTest& test) { test.exportAllPanels(); },
     [](TypedTextCommandTest& test) { return test.typedButtonIn(panelsInFile(test.exported)); }},
    {"LeaveEditMode", [](TypedTextCommandTest& test) { test.pressInField(Qt::CTRL | Qt::Key_E); },
     [](TypedTextCommandTest& test) { return test.typedButtonIn(test.store().panels()); }},
    {"ChooseAnotherPanel", [](TypedTextCommandTest& test) { test.choosePanel(QStringLiteral("Two")); },
     [](TypedTextCommandTest& test) { return test.typedButtonIn(test.store().panels()); }},
    {"EndTheProgram", [](TypedTextCommandTest& test) { test.app.applicationWillTerminate(); },
     [](TypedTextCommandTest& test) { return test.typedButtonIn(test.saved()); }},
};

} // namespace

TEST_P(TypedTextCommandTest, TheCommandActsOnTheTypedText)
{
    const auto& [field, command] = GetParam();
    // Includes a comma and spaces, so the text must survive being saved and read back unchanged.
    const QString text = QStringLiteral("Typed, not confirmed");
    typeInto(field.widget(), text);
    // Stops here if the text could not be typed; otherwise the command would run on an untouched
    // field.
    ASSERT_FALSE(HasFatalFailure());
    command.run(*this);
    const QList<PanelButton> acted = command.actedOn(*this);
    // The loop below would pass on an empty list without checking anything.
    ASSERT_FALSE(acted.isEmpty());
    for (const PanelButton& button : acted)
        EXPECT_EQ(field.text(button), text);
}

// Two fields and eight commands make sixteen tests.
INSTANTIATE_TEST_SUITE_P(Fields, TypedTextCommandTest, ::testing::Combine(::testing::ValuesIn(fields), ::testing::ValuesIn(commands)),
                         [](const ::testing::TestParamInfo<std::tuple<Field, Command>>& info) {
                             // Gives names such as Label_EndTheProgram. GoogleTest requires them
                             // to be unique and made of letters, digits and underscores, which
                             // binds the names in both tables.
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

namespace {

// How the rename of a section heading ends: by the user's next step elsewhere, or by the end of
// the program, and where the heading is then read.
struct RenameEnd {
    const char* name;
    std::function<void(TypedTextFixture&)> run;
    // Called after run: leaving for another panel is checked in the store, the end of the program
    // in the saved file.
    std::function<QList<PanelDefinition>(TypedTextFixture&)> panels;
};

void PrintTo(const RenameEnd& end, std::ostream* out)
{
    *out << end.name;
}

// The new interactive panel is the selected one here, so One is the other panel to go to; the
// commands above start on One and go to Two.
const std::vector<RenameEnd> renameEnds{
    {"ChooseAnotherPanel", [](TypedTextFixture& test) { test.choosePanel(QStringLiteral("One")); },
     [](TypedTextFixture& test) { return test.store().panels(); }},
    {"EndTheProgram", [](TypedTextFixture& test) { test.app.applicationWillTerminate(); },
     [](TypedTextFixture& test) { return test.saved(); }},
};

} // namespace

// A new interactive panel with one section heading, shown in the inspector.
class TypedHeadingTest : public TypedTextFixture, public ::testing::WithParamInterface<RenameEnd> {
protected:
    void SetUp() override
    {
        TypedTextFixture::SetUp();
        store().addInteractivePanel();
        // Relies on the added panel becoming the selected one.
        const PanelDefinition made = *store().selectedPanel();
        InteractivePanelSpec spec = made.interactiveSpec.value_or(InteractivePanelSpec());
        // Replaces whatever items the new panel came with, so the inspector's list has exactly one
        // row for startRename to find.
        spec.items = {PanelItem{PanelItem::SectionHeading{QStringLiteral("heading"), QStringLiteral("Section")}}};
        store().updateInteractiveSpec(spec, made.id);
        // Kept so that the test can find the panel by id, whatever its title or place in the list.
        interactiveID = made.id;
    }

    // The title click that starts the rename.
    QLineEdit* startRename()
    {
        FindingsListEditor* list = inInspector<FindingsListEditor>();
        // Null also covers a list with more or fewer rows than the one set up; typeInto then
        // reports it as a fatal failure.
        if (!list || list->rows().size() != 1)
            return nullptr;
        auto* heading = qobject_cast<HeadingRowContent*>(list->rows().first()->content());
        QTest::mouseClick(heading->titleButton(), Qt::LeftButton);
        // The field is asked for after the click, because the click is what starts the rename.
        return heading->renameField();
    }

    QString interactiveID;
};

TEST_P(TypedHeadingTest, ATypedHeadingIsStored)
{
    typeInto(startRename(), QStringLiteral("Typed heading"));
    ASSERT_FALSE(HasFatalFailure());
    GetParam().run(*this);
    QList<PanelDefinition> panels = GetParam().panels(*this);
    std::optional<PanelDefinition> interactive;
    for (const PanelDefinition& panel : panels) {
        if (panel.id == interactiveID)
            interactive = panel;
    }
    // Checks both that the panel was found and that it still has an interactive spec, before
    // either is dereferenced.
    ASSERT_TRUE(interactive && interactive->interactiveSpec);
    ASSERT_EQ(interactive->interactiveSpec->items.size(), 1);
    // A row can hold different kinds of item; get_if gives null if this one is no longer a section
    // heading.
    const auto* heading = std::get_if<PanelItem::SectionHeading>(&interactive->interactiveSpec->items.first().row);
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->title, "Typed heading");
}

INSTANTIATE_TEST_SUITE_P(Ends, TypedHeadingTest, ::testing::ValuesIn(renameEnds),
                         [](const ::testing::TestParamInfo<RenameEnd>& info) { return std::string(info.param.name); });
