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

// One run never replaces a template it wrote itself: titles that make the same file name (alike,
// alike but for the characters a name cannot hold or for letter case, or alike to a name the run
// numbered) each keep a file, and control characters, U+0000 among them, never cut a name short
// of its ".vtp".
TEST_F(AppCommandsTest, EveryPanelOfTheRunKeepsAFileOfItsOwnEndingInVtp)
{
    QList<PanelDefinition> panels;
    for (int i = 0; i < 190; ++i)
        panels << samplePanel(QStringLiteral("Panel %1").arg(i));
    const QStringList alike = {"Same", "Same", "same", "Same 2", "a/b", "a:b", QStringLiteral("nul") + QChar(0) + "x",
                               "nul-x", "tab\there\nand there", QString("Knee ").repeated(100),
                               QString("Knee ").repeated(100)};
    for (const QString& title : alike)
        panels << samplePanel(title, 2);
    sandbox.store.setPanels(panels);
    commands.exportAllPanelsToTemplates();

    ASSERT_EQ(alerts.requests().size(), 1);
    EXPECT_EQ(alerts.requests().first().message, "Export Successful");
    EXPECT_EQ(alerts.requests().first().informativeText, "Exported 201 panel(s) to Templates folder.");
    EXPECT_TRUE(workspace.openedUrls().isEmpty()) << "OK only closes the alert";
    const QStringList files = QDir(*TemplatesFolder::templatesDirectory())
                                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    EXPECT_EQ(files.size(), 201);
    for (const QString& file : files) {
        EXPECT_TRUE(file.endsWith(".vtp")) << file.toStdString();
        EXPECT_FALSE(std::any_of(file.begin(), file.end(), [](QChar c) { return c.category() == QChar::Other_Control; }))
            << file.toStdString();
    }
    QStringList saved = titles(TemplatesFolder::loadTemplatePanels());
    for (const PanelDefinition& panel : panels)
        EXPECT_TRUE(saved.removeOne(panel.title)) << "no template holds " << panel.title.toStdString();
}
