#include "AppFixture.h"
#include "QtPrinting.h"
#include "RecordingInspector.h"

#include "app/AppCommands.h"
#include "app/MainView.h"
#include "library/TemplatesFolder.h"

#include <QDir>

// The store holds "One" and "Two"; the main view does the session work of edit mode with a
// recording inspector.
class AppCommandsTest : public AppFixture {
protected:
    AppCommandsTest()
    {
        sandbox.writePanels({samplePanel(QStringLiteral("One"), 2), samplePanel(QStringLiteral("Two"), 1)});
        sandbox.load();
        sandbox.store.selectFirstPanelIfNone();
    }

    QStringList templateFiles() const
    {
        return QDir(*TemplatesFolder::templatesDirectory()).entryList({QStringLiteral("*.vtp")}, QDir::Files);
    }

    RecordingInspector inspector;
    MainView view{sandbox.store, services(), &inspector};
    AppCommands commands{sandbox.store, sandbox.settings, workspace, nullptr, &inspector};
};

TEST_F(AppCommandsTest, ToggleInspectorEntersEditModeWithTheInspectorOnceThenHidesItAndStaysInEditMode)
{
    commands.toggleInspector();
    EXPECT_TRUE(sandbox.store.isEditing());
    EXPECT_EQ(inspector.shows, 1);
    EXPECT_TRUE(inspector.visible);

    commands.toggleInspector();
    EXPECT_TRUE(sandbox.store.isEditing());
    EXPECT_FALSE(inspector.visible);
    commands.toggleInspector();
    EXPECT_EQ(inspector.shows, 2);
    EXPECT_TRUE(inspector.visible);

    // Leaving edit mode afterwards still opens the inspector on the next entry.
    commands.toggleEditMode();
    EXPECT_FALSE(inspector.visible);
    commands.toggleEditMode();
    EXPECT_TRUE(inspector.visible);
    EXPECT_EQ(inspector.shows, 3);
}

TEST_F(AppCommandsTest, ToggleInspectorDoesNothingInSimpleModeAndOnlyEntersEditModeWithoutAnInspector)
{
    sandbox.settings.setSimpleMode(true);
    commands.toggleInspector();
    EXPECT_FALSE(sandbox.store.isEditing());
    EXPECT_EQ(inspector.shows, 0);

    sandbox.settings.setSimpleMode(false);
    AppCommands withoutInspector(sandbox.store, sandbox.settings, workspace, nullptr, nullptr);
    withoutInspector.toggleInspector();
    EXPECT_TRUE(sandbox.store.isEditing());
    EXPECT_EQ(inspector.shows, 0);
}

TEST_F(AppCommandsTest, ExportingNoPanelsToTemplatesOnlySaysSo)
{
    sandbox.store.setPanels({});
    commands.exportAllPanelsToTemplates();
    ASSERT_EQ(alerts.requests().size(), 1);
    EXPECT_EQ(alerts.requests().first().message, "No Panels to Export");
    EXPECT_EQ(alerts.requests().first().informativeText, "You don't have any panels to export as templates.");
    EXPECT_TRUE(templateFiles().isEmpty());
}

TEST_F(AppCommandsTest, APanelThatCannotBeSavedIsNamedAndTheOthersAreStillSaved)
{
    // A folder stands where the second panel's template file would go.
    ASSERT_TRUE(QDir(*TemplatesFolder::templatesDirectory()).mkdir(QStringLiteral("Second.vtp")));
    sandbox.store.setPanels({samplePanel("First"), samplePanel("Second"), samplePanel("Third")});
    alerts.answerNext(QStringLiteral("Show Templates Folder"));
    commands.exportAllPanelsToTemplates();

    ASSERT_EQ(alerts.requests().size(), 1);
    const Alert::Request alert = alerts.requests().first();
    EXPECT_EQ(alert.style, Alert::Style::warning);
    EXPECT_EQ(alert.message, "Export Partially Complete");
    EXPECT_EQ(alert.informativeText, "Exported 2 panel(s) successfully.\n\nFailed to export:\nSecond");
    EXPECT_EQ(alert.buttons, (QStringList{"OK", "Show Templates Folder"}));
    EXPECT_EQ(templateFiles(), (QStringList{"First.vtp", "Third.vtp"}));
    EXPECT_EQ(workspace.openedUrls(), QList<QUrl>{QUrl::fromLocalFile(*TemplatesFolder::templatesDirectory())});
}

// Titles that differ only in characters a file name cannot hold share one template file: the
// later panel replaces the earlier, as saving one template over another always does.
TEST_F(AppCommandsTest, TwoHundredPanelsWithThreeTitlesAlikeAfterTheReplacementAllSave)
{
    QList<PanelDefinition> panels;
    for (int i = 0; i < 197; ++i)
        panels << samplePanel(QStringLiteral("Panel %1").arg(i));
    for (const char* title : {"Knee/Hip", "Knee:Hip", "Knee?Hip"})
        panels << samplePanel(QString::fromLatin1(title), 3);
    sandbox.store.setPanels(panels);
    commands.exportAllPanelsToTemplates();

    ASSERT_EQ(alerts.requests().size(), 1);
    EXPECT_EQ(alerts.requests().first().message, "Export Successful");
    EXPECT_EQ(alerts.requests().first().informativeText, "Exported 200 panel(s) to Templates folder.");
    EXPECT_TRUE(workspace.openedUrls().isEmpty()) << "OK only closes the alert";
    EXPECT_EQ(templateFiles().size(), 198);
    const auto byTitle = TemplatesFolder::loadTemplatePanels();
    const auto shared = std::find_if(byTitle.begin(), byTitle.end(),
                                     [](const PanelDefinition& panel) { return panel.title.startsWith("Knee"); });
    ASSERT_NE(shared, byTitle.end());
    EXPECT_EQ(shared->title, "Knee?Hip");
}
