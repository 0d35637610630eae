#include "MenuBarFixture.h"
#include "QtPrinting.h"
#include "WaitUntil.h"

#include "app/HelpCommands.h"
#include "app/MainPanelWindow.h"
#include "library/widgets/PanelBuilderView.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <functional>

namespace {

const QStringList fileGroup{"Save Panel as Template...", "Export All Panels to Templates", "Reveal Templates Folder",
                            "Export All Panels...", "Restore Panel from Backup...", "Reveal Backups Folder"};
const QStringList editGroup{"Select All", "Deselect All", "Duplicate", "Delete", "Arrange to Grid", "Remove Overlaps"};
const QStringList fullModeHelp{"Panel Builder", "Available Variables", "Keyboard Shortcuts"};

} // namespace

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

// The library window that is open shows a template saved by either command at once, without
// its refresh button being pressed.
TEST_F(MenuBarTest, ATemplateSavedFromTheMenusShowsAtOnceInTheOpenPanelBuilder)
{
    item("Panel Builder")->trigger();
    PanelBuilderView* builder = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->windowTitle() == QLatin1String("Panel Builder"))
            builder = window->findChild<PanelBuilderView*>();
    }
    ASSERT_NE(builder, nullptr);
    ASSERT_TRUE(waitUntil([builder] { return !builder->isLoadingTemplates(); }));
    ASSERT_TRUE(builder->categories().isEmpty());
    const auto noTemplatesShown = [builder] {
        const QList<QLabel*> labels = builder->findChildren<QLabel*>();
        return std::any_of(labels.begin(), labels.end(), [](const QLabel* label) {
            return label->isVisible() && label->text() == QLatin1String("No Templates");
        });
    };
    EXPECT_TRUE(noTemplatesShown());

    item("Save Panel as Template...")->trigger();
    EXPECT_TRUE(waitUntil([builder] { return builder->categories() == QStringList{"One"}; }));
    EXPECT_FALSE(noTemplatesShown());
    item("Export All Panels to Templates")->trigger();
    EXPECT_TRUE(waitUntil([builder] { return builder->categories() == QStringList({"One", "Two"}); }));
    closeWindowsTitled(QStringLiteral("Panel Builder"));
}

// A key pressed in the panel in edit mode, with the first button selected.
class KeyEquivalentTest : public KeyEquivalentFixture, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyEquivalentTest, TheCommandRunsExactlyOnce)
{
    MainPanelWindow* panel = app.panel();
    panel->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(panel));
    QWidget* focus = QApplication::focusWidget();
    press(focus ? focus : panel, GetParam().keys);
    GetParam().expectDoneOnce(*this);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyEquivalentTest, ::testing::ValuesIn(keysFromAnyWindow()),
                         [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// Keys that act on the panel's own window: the canvas's selection, and minimising the window.
INSTANTIATE_TEST_SUITE_P(
    PanelKeys, KeyEquivalentTest,
    ::testing::Values(
        KeyCase{"SelectAll", Qt::CTRL | Qt::Key_A,
                [](KeyEquivalentFixture& test) {
                    EXPECT_EQ(test.store().selection().size(), test.store().workingButtons().size());
                }},
        KeyCase{"ControlDDeselectsAndDoesNotDuplicate", Qt::CTRL | Qt::Key_D,
                [](KeyEquivalentFixture& test) {
                    EXPECT_TRUE(test.store().selection().isEmpty());
                    EXPECT_EQ(test.store().workingButtons().size(), test.buttonsBefore);
                }},
        KeyCase{"Minimize", Qt::CTRL | Qt::Key_M,
                [](KeyEquivalentFixture& test) { EXPECT_TRUE(test.app.panel()->isMinimized()); }}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });
