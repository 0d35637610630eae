/*
 * Exercises the variable list and the template library windows, from the search filter up to
 * buttons landing in a panel. The first two tests need only the help view; the others share a
 * fixture whose sandboxed store holds one selected panel without buttons and whose recorder takes
 * the alerts. A request to add must end in an alert and an unchanged panel outside edit mode, and
 * in a new working button inside it.
 */
#include "library/TemplatesFolder.h"
#include "library/widgets/ButtonTemplateRow.h"
#include "library/widgets/LibraryWindows.h"
#include "library/widgets/PanelBuilderView.h"
#include "library/widgets/VariablesHelpView.h"

#include "platform/alert/Alert.h"
#include "platform/alert/RecordingAlertPresenter.h"
#include "platform/workspace/RecordingWorkspace.h"

#include "QtPrinting.h"
#include "StoreSandbox.h"
#include "WaitUntil.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

QStringList names(const QList<VariablesSystem::VariableDocumentation>& entries)
{
    QStringList result;
    for (const VariablesSystem::VariableDocumentation& entry : entries)
        result.append(entry.name);
    return result;
}

class LibraryWindowsTest : public ::testing::Test {
protected:
    // The recorder is installed first, so alerts raised from here on are kept for the tests to
    // read. The panel has to be written before load() for the store to find it, and is selected
    // once it is loaded.
    LibraryWindowsTest()
    {
        Alert::use(alerts);
        PanelDefinition panel;
        panel.id = "P";
        panel.title = "Panel";
        sandbox.writePanels({panel});
        sandbox.load();
        sandbox.store.setSelectedPanelID(QString("P"));
    }

    // Tests that call this read the added buttons from workingButtons(), while those outside edit
    // mode look at panels().
    void startEditing()
    {
        sandbox.store.setEditing(true);
        sandbox.store.beginEditSession();
    }

    StoreSandbox sandbox;
    RecordingAlertPresenter alerts;
    RecordingWorkspace workspace;
};

} // namespace

TEST(VariablesHelpViewTest, SearchMatchesNamesAndDescriptionsIgnoringCase)
{
    // An empty search filters nothing and keeps the documented order.
    EXPECT_EQ(names(VariablesHelpView::filteredDocumentation("")), names(VariablesSystem::documentation()));
    EXPECT_EQ(names(VariablesHelpView::filteredDocumentation("DATE")), (QStringList{"date", "datetime"}));
    EXPECT_TRUE(VariablesHelpView::filteredDocumentation("nothing like this").isEmpty());
    EXPECT_FALSE(VariablesHelpView::filteredDocumentation(" ").isEmpty());
    // "yyyy" occurs in example keys such as {{date:yyyy-MM-dd}}, so an empty result shows that the
    // search leaves the examples out.
    EXPECT_TRUE(VariablesHelpView::filteredDocumentation("yyyy").isEmpty());
}

TEST(VariablesHelpViewTest, ExamplesAreListedByKeyAndAddHandsOnTheKey)
{
    QStringList added;
    VariablesHelpView view([&](const QString& variable) { added.append(variable); });
    view.resize(700, 600);
    view.show();
    // The rows are read right after this without running the event loop, so the view must have
    // replaced its list by the time setText() returns.
    view.searchField()->setText("Current date");
    QStringList keys;
    QList<QPushButton*> adds;
    for (QLabel* label : view.findChildren<QLabel*>()) {
        if (label->text().startsWith("{{date"))
            keys.append(label->text());
    }
    // Keys are sorted within their variable, not over the whole list: ':' sorts before '}', which
    // puts {{date:...}} ahead of {{date}}, yet the datetime keys come last although 't' sorts
    // before '}' too.
    EXPECT_EQ(keys, (QStringList{"{{date:EEEE, MMMM d}}", "{{date:MM/dd/yyyy}}", "{{date:yyyy-MM-dd}}", "{{date}}",
                                 "{{datetime:yyyy-MM-dd HH:mm}}", "{{datetime}}"}));
    for (QPushButton* button : view.findChildren<QPushButton*>()) {
        if (button->text() == "Add to Panel")
            adds.append(button);
    }
    ASSERT_EQ(adds.size(), 6);
    // Buttons and keys are found in the same order, so index 2 belongs to the third key,
    // {{date:yyyy-MM-dd}}.
    adds[2]->click();
    EXPECT_EQ(added, QStringList{"{{date:yyyy-MM-dd}}"});
}

TEST_F(LibraryWindowsTest, OutsideEditModeBothWindowsAskForEditModeAndAddNothing)
{
    ButtonTemplate chosen;
    chosen.label = "Knee";
    LibraryWindows::addTemplateButton(sandbox.store, chosen);
    LibraryWindows::addVariableButton(sandbox.store, "{{year}}");
    ASSERT_EQ(alerts.requests().size(), 2);
    for (const Alert::Request& request : alerts.requests()) {
        EXPECT_EQ(request.message, "Enable Edit Mode");
        EXPECT_EQ(request.informativeText, "Please enable Edit mode to add buttons to your panel.");
        EXPECT_EQ(request.buttons, QStringList{"OK"});
    }
    EXPECT_TRUE(sandbox.store.panels()[0].buttons.isEmpty());
    // Being refused must not switch edit mode on as a side effect.
    EXPECT_FALSE(sandbox.store.isEditing());
}

TEST_F(LibraryWindowsTest, InEditModeTemplatesAre60By30AndVariables100By40)
{
    startEditing();
    ButtonTemplate chosen;
    chosen.label = "Knee";
    chosen.output = "Knee text";
    // The template's own 80 by 40 differs from the expected 60 by 30, so a size copied from it
    // would be noticed.
    chosen.width = 80;
    chosen.height = 40;
    LibraryWindows::addTemplateButton(sandbox.store, chosen);
    LibraryWindows::addVariableButton(sandbox.store, "{{date:yyyy-MM-dd}}");
    const QList<PanelButton>& buttons = sandbox.store.workingButtons();
    ASSERT_EQ(buttons.size(), 2);
    EXPECT_EQ(QSizeF(buttons[0].width, buttons[0].height), QSizeF(60, 30));
    EXPECT_EQ(QSizeF(buttons[1].width, buttons[1].height), QSizeF(100, 40));
    // The label shows the variable's present value, while the output keeps the placeholder itself.
    EXPECT_EQ(buttons[1].label, QDate::currentDate().toString("yyyy-MM-dd"));
    EXPECT_EQ(buttons[1].output, "{{date:yyyy-MM-dd}}");
    EXPECT_TRUE(alerts.requests().isEmpty());
}

TEST_F(LibraryWindowsTest, EachUseOpensANewWindowOfItsSize)
{
    // The caller owns the returned windows. Both builders are alive when their addresses are
    // compared, so different pointers do mean different windows.
    std::unique_ptr<QWidget> first(LibraryWindows::openPanelBuilder(sandbox.store, workspace));
    std::unique_ptr<QWidget> second(LibraryWindows::openPanelBuilder(sandbox.store, workspace));
    std::unique_ptr<QWidget> variables(LibraryWindows::openVariablesHelp(sandbox.store));
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(first->windowTitle(), "Panel Builder");
    EXPECT_EQ(first->size(), QSize(800, 600));
    EXPECT_EQ(variables->windowTitle(), "Available Variables");
    EXPECT_EQ(variables->size(), QSize(700, 600));
    EXPECT_TRUE(variables->isVisible());
}

TEST_F(LibraryWindowsTest, PlusOnACardOfTheOpenedWindowAddsOnlyInEditMode)
{
    PanelDefinition template_;
    template_.id = "T";
    template_.title = "Exam";
    PanelButton long_(QUuid::createUuid(), "Long", 0, 0, 80, 40);
    // The long text shows that an output comes through the saved template and the card uncut.
    long_.output = QString("x").repeated(10000);
    template_.buttons = {long_};
    // Saved before the window opens, because the view loads the templates from the folder. An
    // empty optional means that saving succeeded.
    ASSERT_EQ(TemplatesFolder::saveTemplate(template_), std::nullopt);
    std::unique_ptr<QWidget> window(LibraryWindows::openPanelBuilder(sandbox.store, workspace));
    PanelBuilderView* view = window->findChild<PanelBuilderView*>();
    ASSERT_NE(view, nullptr);
    // Loading finishes later than opening, and there may be no card to click until then.
    ASSERT_TRUE(waitUntil([&] { return !view->isLoadingTemplates(); }));
    view->setButtonMode(false);
    // The card is looked up again for each click, so no pointer to it is kept across the change to
    // edit mode.
    const auto plus = [&] {
        ButtonTemplateRow* card = view->findChild<ButtonTemplateRow*>();
        EXPECT_NE(card, nullptr);
        card->findChild<QToolButton*>()->click();
    };

    plus();
    ASSERT_EQ(alerts.requests().size(), 1);
    EXPECT_EQ(alerts.requests()[0].message, "Enable Edit Mode");
    EXPECT_TRUE(sandbox.store.panels()[0].buttons.isEmpty());

    startEditing();
    plus();
    ASSERT_EQ(sandbox.store.workingButtons().size(), 1);
    EXPECT_EQ(sandbox.store.workingButtons()[0].output, long_.output);
    EXPECT_EQ(sandbox.store.workingButtons()[0].width, 60);
    // Still the one alert from the first click: the second added its button silently.
    EXPECT_EQ(alerts.requests().size(), 1);
}
