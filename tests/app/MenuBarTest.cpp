#include "AppFixture.h"
#include "QtPrinting.h"

#include "app/AppDelegate.h"
#include "app/AppMenuBar.h"
#include "app/HelpCommands.h"
#include "app/MainPanelWindow.h"
#include "platform/filedialog/FileDialog.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QRegularExpression>
#include <QTest>

#include <functional>

namespace {

const QStringList fileGroup{"Save Panel as Template...", "Export All Panels to Templates", "Reveal Templates Folder",
                            "Export All Panels...", "Restore Panel from Backup...", "Reveal Backups Folder"};
const QStringList editGroup{"Select All", "Deselect All", "Duplicate", "Delete", "Arrange to Grid", "Remove Overlaps"};
const QStringList fullModeHelp{"Panel Builder", "Available Variables", "Keyboard Shortcuts"};

// The top-level windows on screen with that title.
int windowsTitled(const QString& title)
{
    int count = 0;
    for (QWidget* window : QApplication::topLevelWidgets())
        count += window->isVisible() && window->windowTitle() == title;
    return count;
}

void closeWindowsTitled(const QString& title)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->windowTitle() == title)
            window->close();
    }
}

} // namespace

// The program launched on "One" (two buttons) and "Two", with its panel and menu bar on screen.
class MenuBarTest : public AppFixture {
protected:
    void SetUp() override
    {
        sandbox.writePanelsFile(panelListFile({"One", "Two"}));
        launch(app);
        bar = app.panel()->findChild<AppMenuBar*>();
        ASSERT_NE(bar, nullptr);
    }

public:
    PanelsStore& store() { return app.store(); }

    // The items of every menu but "Interactive Panels", whose items are the panels'.
    QList<QAction*> items() const
    {
        QList<QAction*> all;
        for (QAction* menu : bar->actions()) {
            if (menu->text() == QLatin1String("Interactive Panels"))
                continue;
            for (QAction* item : menu->menu()->actions()) {
                if (!item->isSeparator())
                    all << item;
            }
        }
        return all;
    }

    QAction* item(const QString& title) const
    {
        for (QAction* action : items()) {
            if (action->text() == title)
                return action;
        }
        ADD_FAILURE() << "no item " << title.toStdString();
        static QAction none;
        return &none;
    }

    QStringList titles(const std::function<bool(QAction*)>& which) const
    {
        QStringList chosen;
        for (QAction* action : items()) {
            if (which(action))
                chosen << action->text();
        }
        return chosen;
    }

protected:
    void selectFirstButton()
    {
        store().setSelection({store().workingButtons().first().id});
    }

public:
    AppDelegate app{services()};
    AppMenuBar* bar = nullptr;
};

TEST_F(MenuBarTest, TheMenusComeInTheirOrderAndQuitSettingsAndAboutSitWhereLinuxUsersLook)
{
    QStringList menus;
    for (QAction* menu : bar->actions())
        menus << menu->text();
    EXPECT_EQ(menus, (QStringList{"File", "Edit", "Window", "Interactive Panels", "Help"}));
    const QList<QAction*> file = bar->actions().first()->menu()->actions();
    EXPECT_EQ(file.last()->text(), "Quit Vantrel");
    EXPECT_EQ(file.last()->shortcut(), QKeySequence("Ctrl+Q"));
    EXPECT_EQ(item("Settings…")->shortcut(), QKeySequence("Ctrl+,"));
    QStringList help;
    for (QAction* action : bar->actions().last()->menu()->actions()) {
        if (!action->isSeparator())
            help << action->text();
    }
    EXPECT_EQ(help, (QStringList{"Vantrel Help", "Panel Builder", "Available Variables", "Keyboard Shortcuts",
                                 "Check for Updates...", "Report a Bug...", "Send Feedback...", "Visit Website",
                                 "About Vantrel"}));
}

// One state of the program and what the menus show in it.
struct MenuState {
    const char* name;
    bool simpleMode;
    bool editing;
    bool selection;
    bool panelSelected;
    QStringList hidden;
    QStringList disabled;
};

void PrintTo(const MenuState& state, std::ostream* out)
{
    *out << state.name;
}

class MenuStateTest : public MenuBarTest, public ::testing::WithParamInterface<MenuState> {};

TEST_P(MenuStateTest, ItemsAreShownAndEnabledAsTheStateAllows)
{
    const MenuState& state = GetParam();
    sandbox.settings.setSimpleMode(state.simpleMode);
    store().setEditing(state.editing);
    if (state.selection)
        selectFirstButton();
    if (!state.panelSelected)
        store().setSelectedPanelID(std::nullopt);

    const QString editModeItem = state.editing ? QStringLiteral("Exit Edit Mode") : QStringLiteral("Enter Edit Mode");
    EXPECT_EQ(item(editModeItem)->shortcut(), QKeySequence("Ctrl+E"));
    EXPECT_EQ(titles([](QAction* action) { return !action->isVisible(); }).join(", "), state.hidden.join(", "));
    EXPECT_EQ(titles([](QAction* action) { return action->isVisible() && !action->isEnabled(); }).join(", "),
              state.disabled.join(", "));
}

INSTANTIATE_TEST_SUITE_P(
    States, MenuStateTest,
    ::testing::Values(
        MenuState{"SimpleMode", true, false, false, true,
                  fileGroup + editGroup + QStringList{"Enter Edit Mode", "Toggle Inspector"} + fullModeHelp, {}},
        MenuState{"OutsideEditMode", false, false, false, true, {}, editGroup},
        MenuState{"EditingWithNothingSelected", false, true, false, true, {}, {"Deselect All", "Duplicate", "Delete"}},
        MenuState{"EditingWithASelection", false, true, true, true, {}, {}},
        MenuState{"NoPanelSelected", false, false, false, false, {}, QStringList{"Save Panel as Template..."} + editGroup}),
    [](const ::testing::TestParamInfo<MenuState>& info) { return std::string(info.param.name); });

TEST_F(MenuBarTest, NoTwoItemsShareAKey)
{
    QMap<QString, QString> owners;
    for (QAction* action : items()) {
        if (action->shortcut().isEmpty())
            continue;
        const QString keys = action->shortcut().toString();
        EXPECT_FALSE(owners.contains(keys)) << keys.toStdString() << ": " << owners.value(keys).toStdString() << " and "
                                            << action->text().toStdString();
        owners.insert(keys, action->text());
    }
}

TEST_F(MenuBarTest, EveryKeyInTheShortcutsTextIsTheOneItsItemBinds)
{
    QMap<QString, QString> bound;
    for (QAction* action : items())
        bound.insert(action->shortcut().toString(QKeySequence::PortableText), action->text());
    // "Ctrl+Shift+D - Deselect All": the keys, then what they do.
    static const QRegularExpression line(QStringLiteral("^(Ctrl\\+\\S+) - (.+)$"), QRegularExpression::MultilineOption);
    const QMap<QString, QString> itemFor{{"Duplicate Selected", "Duplicate"},
                                         {"Toggle Edit Mode", "Enter Edit Mode"},
                                         {"Export All Panels", "Export All Panels..."},
                                         {"Restore from Backup", "Restore Panel from Backup..."},
                                         {"Settings", "Settings…"},
                                         {"Quit", "Quit Vantrel"}};
    int keys = 0;
    for (auto match = line.globalMatch(HelpCommands::keyboardShortcutsText()); match.hasNext(); ++keys) {
        const auto found = match.next();
        EXPECT_EQ(bound.value(found.captured(1)), itemFor.value(found.captured(2), found.captured(2)))
            << found.captured(0).toStdString();
    }
    EXPECT_EQ(keys, 12);
}

TEST_F(MenuBarTest, ShowVantrelBringsBackAHiddenOrMinimisedPanel)
{
    MainPanelWindow* panel = app.panel();
    panel->hide();
    item("Show Vantrel")->trigger();
    EXPECT_TRUE(panel->isVisible());
    panel->showMinimized();
    item("Show Vantrel")->trigger();
    EXPECT_FALSE(panel->isMinimized());
}

// A key pressed in the panel in edit mode, with the first button selected, and what shows that
// its command ran once.
class KeyEquivalentTest;
struct KeyCase {
    const char* name;
    QKeyCombination keys;
    std::function<void(KeyEquivalentTest&)> expectDoneOnce;
};

void PrintTo(const KeyCase& keyCase, std::ostream* out)
{
    *out << keyCase.name;
}

class KeyEquivalentTest : public MenuBarTest, public ::testing::WithParamInterface<KeyCase> {
public:
    void expectOneAlert(const char* message)
    {
        ASSERT_EQ(alerts.requests().size(), 1);
        EXPECT_EQ(alerts.requests().first().message, message);
    }

    void expectOneDialog(FileDialog::Mode mode)
    {
        ASSERT_EQ(dialogs.requests().size(), 1);
        EXPECT_EQ(dialogs.requests().first().mode, mode);
    }

    void expectOneWindow(const QString& title)
    {
        EXPECT_EQ(windowsTitled(title), 1);
        closeWindowsTitled(title);
    }

    void expectOneUndoStep() { EXPECT_EQ(store().undoStack().size(), undoStepsBefore + 1); }

    qsizetype undoStepsBefore = 0;
    qsizetype buttonsBefore = 0;
};

namespace {

QString* ambiguityWarning = nullptr;

void catchAmbiguity(QtMsgType, const QMessageLogContext&, const QString& text)
{
    if (text.contains(QLatin1String("Ambiguous")))
        *ambiguityWarning = text;
}

} // namespace

TEST_P(KeyEquivalentTest, TheCommandRunsExactlyOnce)
{
    store().setEditing(true);
    selectFirstButton();
    undoStepsBefore = store().undoStack().size();
    buttonsBefore = store().workingButtons().size();
    MainPanelWindow* panel = app.panel();
    panel->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(panel));

    QString ambiguity;
    ambiguityWarning = &ambiguity;
    const QtMessageHandler previous = qInstallMessageHandler(catchAmbiguity);
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : panel, GetParam().keys.key(), GetParam().keys.keyboardModifiers());
    qInstallMessageHandler(previous);
    EXPECT_TRUE(ambiguity.isEmpty()) << ambiguity.toStdString();
    GetParam().expectDoneOnce(*this);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyEquivalentTest,
    ::testing::Values(
        KeyCase{"LeaveEditMode", Qt::CTRL | Qt::Key_E,
                [](KeyEquivalentTest& test) { EXPECT_FALSE(test.store().isEditing()); }},
        KeyCase{"SelectAll", Qt::CTRL | Qt::Key_A,
                [](KeyEquivalentTest& test) {
                    EXPECT_EQ(test.store().selection().size(), test.store().workingButtons().size());
                }},
        KeyCase{"DeselectAll", Qt::CTRL | Qt::SHIFT | Qt::Key_D,
                [](KeyEquivalentTest& test) { EXPECT_TRUE(test.store().selection().isEmpty()); }},
        KeyCase{"ControlDDeselectsAndDoesNotDuplicate", Qt::CTRL | Qt::Key_D,
                [](KeyEquivalentTest& test) {
                    EXPECT_TRUE(test.store().selection().isEmpty());
                    EXPECT_EQ(test.store().workingButtons().size(), test.buttonsBefore);
                }},
        KeyCase{"ArrangeToGrid", Qt::CTRL | Qt::SHIFT | Qt::Key_G,
                [](KeyEquivalentTest& test) { test.expectOneUndoStep(); }},
        KeyCase{"RemoveOverlaps", Qt::CTRL | Qt::SHIFT | Qt::Key_L,
                [](KeyEquivalentTest& test) { test.expectOneUndoStep(); }},
        KeyCase{"SaveAsTemplate", Qt::CTRL | Qt::SHIFT | Qt::Key_T,
                [](KeyEquivalentTest& test) { test.expectOneAlert("Template Saved"); }},
        KeyCase{"ExportToTemplates", Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_T,
                [](KeyEquivalentTest& test) { test.expectOneAlert("Export Successful"); }},
        KeyCase{"ExportAllPanels", Qt::CTRL | Qt::SHIFT | Qt::Key_E,
                [](KeyEquivalentTest& test) { test.expectOneDialog(FileDialog::Mode::save); }},
        KeyCase{"RestoreFromBackup", Qt::CTRL | Qt::SHIFT | Qt::Key_R,
                [](KeyEquivalentTest& test) { test.expectOneDialog(FileDialog::Mode::open); }},
        KeyCase{"Help", Qt::CTRL | Qt::Key_Question, [](KeyEquivalentTest& test) { test.expectOneAlert("Vantrel Help"); }},
        KeyCase{"KeyboardShortcuts", Qt::CTRL | Qt::SHIFT | Qt::Key_K,
                [](KeyEquivalentTest& test) { test.expectOneAlert("Vantrel Keyboard Shortcuts"); }},
        KeyCase{"PanelBuilder", Qt::CTRL | Qt::SHIFT | Qt::Key_B,
                [](KeyEquivalentTest& test) { test.expectOneWindow(QStringLiteral("Panel Builder")); }},
        KeyCase{"AvailableVariables", Qt::CTRL | Qt::SHIFT | Qt::Key_V,
                [](KeyEquivalentTest& test) { test.expectOneWindow(QStringLiteral("Available Variables")); }},
        KeyCase{"Settings", Qt::CTRL | Qt::Key_Comma,
                [](KeyEquivalentTest& test) { test.expectOneWindow(QStringLiteral("Vantrel Settings")); }},
        KeyCase{"Minimize", Qt::CTRL | Qt::Key_M, [](KeyEquivalentTest& test) { EXPECT_TRUE(test.app.panel()->isMinimized()); }}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });
