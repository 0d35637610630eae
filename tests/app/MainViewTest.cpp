#include "AppFixture.h"
#include "FileSizeLimit.h"
#include "RecordingInspector.h"
#include "WaitUntil.h"

#include "app/CanvasArea.h"
#include "app/CollapsibleDivider.h"
#include "app/MainView.h"
#include "app/navigation/DraggablePanelPill.h"
#include "app/navigation/PanelNavModern.h"
#include "app/navigation/PanelNavigationBar.h"
#include "interactive/InteractiveFindingsViewModel.h"
#include "interactive/views/InteractiveFindingsPanelView.h"
#include "interactive/views/InteractiveFindingsSummarySheet.h"
#include "interactive/views/InteractivePanelHost.h"
#include "interactive/views/YesNoFindingRow.h"
#include "model/widgets/InspectorColorPanelBridge.h"
#include "store/BackupManager.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDir>
#include <QDirIterator>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPromise>
#include <QPushButton>
#include <QTest>

class MainViewTest : public AppFixture {
protected:
    // The store loaded with the given panels, and the view over it, on screen.
    void open(const QList<PanelDefinition>& panels)
    {
        sandbox.writePanels(panels);
        sandbox.load();
        view = std::make_unique<MainView>(sandbox.store, services(), &inspector);
        view->resize(360, 700);
        view->show();
    }

    void open(int panelCount = 2)
    {
        QList<PanelDefinition> panels;
        for (int i = 0; i < panelCount; ++i)
            panels << samplePanel(QStringLiteral("Panel %1").arg(i + 1), 2);
        open(panels);
    }

    template <typename T>
    T* part(const char* name) const
    {
        return view->findChild<T*>(QString::fromLatin1(name));
    }

    bool shown(const char* name) const
    {
        const QWidget* widget = part<QWidget>(name);
        return widget && widget->isVisible();
    }
    QString toast() const { return sandbox.toasts.currentToast() ? sandbox.toasts.currentToast()->message : QString(); }

    int savedVersions() const
    {
        int count = 0;
        for (QDirIterator it(QDir(sandbox.backupsFolder()).filePath("Panels"), QDir::Files, QDirIterator::Subdirectories);
             it.hasNext(); it.next())
            ++count;
        return count;
    }

    RecordingInspector inspector;
    std::unique_ptr<MainView> view;
};

TEST_F(MainViewTest, TheBannerShowsOnlyWithoutPermissionAndOutsideEditMode)
{
    open();
    const struct {
        bool trusted;
        bool editing;
        bool banner;
    } cases[] = {{false, false, true}, {false, true, false}, {true, false, false}, {true, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "trusted " << c.trusted << ", editing " << c.editing);
        permissions.setTrusted(c.trusted);
        sandbox.store.setEditing(c.editing);
        EXPECT_EQ(shown("accessibilityBanner"), c.banner);
    }
    permissions.setTrusted(false);
    sandbox.store.setEditing(false);
    QTest::mouseClick(part<QWidget>("accessibilityBanner")->findChild<QPushButton*>(), Qt::LeftButton);
    EXPECT_EQ(workspace.settingsOpenings(), 1);
}

TEST_F(MainViewTest, TheNavigationDividerCollapsesOnlyWithTwoPanelsCountingHiddenOnes)
{
    PanelDefinition hidden = samplePanel("Hidden");
    hidden.isHiddenFromNavigation = true;
    const struct {
        const char* name;
        QList<PanelDefinition> panels;
        bool collapsible;
        QStringList listed;
    } cases[] = {
        {"one panel", {samplePanel("Only")}, false, {"Only"}},
        {"one visible, one hidden", {samplePanel("Shown"), hidden}, true, {"Shown"}},
        {"three panels", {samplePanel("A"), samplePanel("B"), samplePanel("C")}, true, {"A", "B", "C"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sandbox.store.setPanels(c.panels);
        view = std::make_unique<MainView>(sandbox.store, services(), &inspector);
        view->show();
        EXPECT_EQ(shown("navigationDivider"), c.collapsible);
        EXPECT_EQ(shown("navigationLine"), !c.collapsible);
        QStringList listed;
        for (const DraggablePanelPill* pill : part<PanelNavigationBar>("panelNavigation")->pillRow()->pills())
            listed << pill->look().title;
        EXPECT_EQ(listed, c.listed);
    }
}

TEST_F(MainViewTest, ClickingAPillSelectsItsPanelAndFoldingTheBarKeepsOneRow)
{
    open(7);
    auto* bar = part<PanelNavigationBar>("panelNavigation");
    QTest::mouseClick(bar->pillRow(), Qt::LeftButton, {}, bar->pillRow()->pills().at(2)->geometry().center());
    EXPECT_EQ(sandbox.store.selectedPanelID(), sandbox.store.panels().at(2).id);

    ASSERT_TRUE(waitUntil([&] { return bar->height() == bar->fullHeight(); }));
    const int expandedHeight = bar->height();
    part<CollapsibleDivider>("navigationDivider")->toggle();
    EXPECT_FALSE(view->navExpanded());
    ASSERT_TRUE(waitUntil([&] { return bar->height() == bar->firstRowHeight(); }));
    EXPECT_LT(bar->height(), expandedHeight);
    EXPECT_TRUE(bar->pillRow()->pills().at(2)->look().isActive);
}

TEST_F(MainViewTest, TheQuickActionsSectionFollowsTheSettingEditModeAndItsDivider)
{
    open();
    EXPECT_TRUE(shown("quickActionsSection"));
    sandbox.settings.setShowQuickActionsBar(false);
    EXPECT_FALSE(shown("quickActionsSection"));
    sandbox.settings.setShowQuickActionsBar(true);
    sandbox.store.setEditing(true);
    EXPECT_FALSE(shown("quickActionsSection"));
    sandbox.store.setEditing(false);

    auto* divider = part<CollapsibleDivider>("quickActionsDivider");
    divider->toggle();
    EXPECT_FALSE(view->quickActionsExpanded());
    EXPECT_TRUE(waitUntil([this] { return !shown("quickActionsBar"); }));
    EXPECT_TRUE(shown("quickActionsDivider"));
    divider->toggle();
    EXPECT_TRUE(waitUntil([this] { return shown("quickActionsBar") && part<QWidget>("quickActionsBar")->height() > 20; }));
}

TEST_F(MainViewTest, InteractiveAndQuestionnairePanelsGetTheirHostAndStandardPanelsTheCanvas)
{
    open();
    auto* canvas = new QLabel("canvas");
    view->canvasArea()->setStandardCanvas(canvas);
    const struct {
        PanelKind kind;
        bool host;
    } cases[] = {{PanelKind::standard, false}, {PanelKind::interactive, true}, {PanelKind::questionnaire, true}};
    for (const auto& c : cases) {
        QList<PanelDefinition> panels = sandbox.store.panels();
        panels.first().kind = c.kind;
        sandbox.store.setPanels(panels);
        sandbox.store.setSelectedPanelID(panels.first().id);
        EXPECT_EQ(view->canvasArea()->showsInteractiveHost(), c.host);
        EXPECT_EQ(canvas->isVisible(), !c.host);
    }
    sandbox.store.setSelectedPanelID(std::nullopt);
    EXPECT_FALSE(view->canvasArea()->showsInteractiveHost());
}

TEST_F(MainViewTest, AnInteractivePanelIsAnsweredReviewedAndInsertedInPlaceOfTheCanvas)
{
    PanelDefinition exam = samplePanel("Exam", 0);
    exam.kind = PanelKind::interactive;
    InteractiveFinding finding;
    finding.id = "dizzy";
    finding.testName = "Dizzy";
    finding.input = {InteractiveFindingInput::YesNo{true}};
    finding.implications = {{"Balance", InteractiveSideRule::sameSide, 1}};
    exam.interactiveSpec = InteractivePanelSpec{};
    exam.interactiveSpec->items = {PanelItem{finding}};
    const RunningApplication notes{4242, QStringLiteral("notes"), QStringLiteral("Notes"), true};
    workspace.setRunningApplications({notes});
    workspace.setFrontmostApplication(notes);
    open({exam});
    sandbox.store.setSelectedPanelID(sandbox.store.panels().first().id);
    ASSERT_TRUE(view->canvasArea()->showsInteractiveHost());
    InteractiveFindingsPanelView* panelView = view->canvasArea()->interactiveHost()->panelView();
    ASSERT_NE(panelView, nullptr);
    panelView->findChild<YesNoFindingRow*>()->toggle(true);
    panelView->beginReview();
    const QString review = panelView->viewModel().reviewText({false, false, false, false});
    auto* sheet = qobject_cast<InteractiveFindingsSummarySheet*>(panelView->card()->sheet());
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->preview()->toPlainText(), review);
    for (QPushButton* button : sheet->findChildren<QPushButton*>()) {
        if (button->text() == "Insert")
            button->click();
    }
    EXPECT_EQ(panelView->card(), nullptr);
    EXPECT_TRUE(panelView->viewModel().hasAnswers());
    sandbox.clock.advance(std::chrono::seconds(1));
    // One key per character of the previewed text, the first of them its first letter.
    EXPECT_TRUE(waitUntil([&] { return keyboard.events().filter("down").size() >= review.size(); }));
    EXPECT_EQ(keyboard.events().filter("down").size(), review.size());
    EXPECT_EQ(keyboard.events().first(), "down 'E'");
}

TEST_F(MainViewTest, TheFooterShowsTheSwitchOrInSimpleModeTheModeName)
{
    open();
    auto* editSwitch = part<QCheckBox>("editSwitch");
    EXPECT_TRUE(editSwitch->isVisible());
    EXPECT_FALSE(shown("modeCaption"));
    EXPECT_EQ(editSwitch->toolTip(), "Enter Edit Mode");
    sandbox.store.setEditing(true);
    EXPECT_TRUE(editSwitch->isChecked());
    EXPECT_EQ(editSwitch->toolTip(), "Exit Edit Mode");
    sandbox.store.setEditing(false);

    sandbox.settings.setSimpleMode(true);
    EXPECT_FALSE(editSwitch->isVisible());
    EXPECT_TRUE(shown("modeCaption"));
    EXPECT_EQ(part<QLabel>("modeCaption")->text(), "Simple Mode");
    EXPECT_GE(part<QWidget>("footerRow")->height(), 40);
    sandbox.settings.setTamselModeUnlocked(true);
    EXPECT_EQ(part<QLabel>("modeCaption")->text(), "Tamsel Mode");
}

TEST_F(MainViewTest, TheSwitchEntersEditModeWithTheSessionTheInspectorAndAToast)
{
    open();
    QTest::mouseClick(part<QCheckBox>("editSwitch"), Qt::LeftButton);
    EXPECT_TRUE(sandbox.store.isEditing());
    EXPECT_EQ(sandbox.store.workingButtons(), sandbox.store.selectedPanel()->buttons);
    EXPECT_EQ(inspector.shows, 1);
    EXPECT_EQ(toast(), "Edit mode enabled");
    EXPECT_EQ(sandbox.toasts.currentToast()->style, Toast::Style::info);

    // Assigning the same value again changes nothing.
    sandbox.store.setEditing(true);
    EXPECT_EQ(inspector.shows, 1);
}

TEST_F(MainViewTest, ACallerThatOpensTheInspectorItselfKeepsItClosedOnce)
{
    open();
    sandbox.store.setSuppressInspectorOpen(true);
    sandbox.store.setEditing(true);
    EXPECT_EQ(inspector.shows, 0);
    EXPECT_FALSE(sandbox.store.suppressInspectorOpen());
    sandbox.store.setEditing(false);
    sandbox.store.setEditing(true);
    EXPECT_EQ(inspector.shows, 1);
}

TEST_F(MainViewTest, LeavingEditModeKeepsAVersionCommitsAndClosesTheInspectorAndColourPanel)
{
    open();
    sandbox.store.setEditing(true);
    QList<PanelButton> working = sandbox.store.workingButtons();
    working.first().x = 201;
    sandbox.store.setWorkingButtons(working);
    InspectorColorPanelBridge::shared().open([](const QColor&) {});

    QTest::mouseClick(part<QCheckBox>("editSwitch"), Qt::LeftButton);
    EXPECT_FALSE(sandbox.store.isEditing());
    EXPECT_EQ(savedVersions(), 1);
    bool committed = false;
    const PanelDefinition panel = sandbox.store.selectedPanel().value();
    for (const PanelButton& button : panel.buttons)
        committed |= button.id == working.first().id && button.x == 200;
    EXPECT_TRUE(committed);
    EXPECT_TRUE(sandbox.store.workingButtons().isEmpty());
    EXPECT_EQ(inspector.hides, 1);
    EXPECT_FALSE(InspectorColorPanelBridge::shared().panel()->isVisible());
    sandbox.store.waitForSaves();
    EXPECT_EQ(toast(), "Changes saved");
    EXPECT_EQ(sandbox.toasts.currentToast()->style, Toast::Style::success);
}

TEST_F(MainViewTest, LeavingEditModeGivesTheKeyboardBackToTheApplicationTheUserWritesIn)
{
    workspace.setFrontmostApplication(RunningApplication{42, QStringLiteral("XTerm"), QStringLiteral("xterm"), true});
    open();
    sandbox.store.setEditing(true);
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    EXPECT_TRUE(workspace.activations().isEmpty());

    sandbox.store.setEditing(false);
    EXPECT_EQ(workspace.activations(), QList<qint64>{42});
}

TEST_F(MainViewTest, SwitchingSimpleModeOnWhileEditingLeavesEditMode)
{
    open();
    sandbox.settings.setSimpleMode(true);
    EXPECT_EQ(inspector.hides, 0);
    sandbox.settings.setSimpleMode(false);

    sandbox.store.setEditing(true);
    sandbox.settings.setSimpleMode(true);
    EXPECT_FALSE(sandbox.store.isEditing());
    EXPECT_EQ(inspector.hides, 1);
    EXPECT_EQ(savedVersions(), 1);
    EXPECT_EQ(toast(), "Changes saved");
}

TEST_F(MainViewTest, TheFirstShowingSelectsTheFirstPanelWhenNoneIs)
{
    sandbox.store.setPanels({samplePanel("First"), samplePanel("Second")});
    MainView hidden(sandbox.store, services(), nullptr);
    EXPECT_FALSE(sandbox.store.selectedPanelID().has_value());
    hidden.show();
    EXPECT_EQ(sandbox.store.selectedPanelID(), sandbox.store.panels().first().id);

    // Without an inspector, edit mode still begins and ends.
    sandbox.store.setEditing(true);
    sandbox.store.setEditing(false);
    EXPECT_EQ(toast(), "Changes saved");
}

// Hand-edited or merged files can give two buttons one id; switching edit mode on and off
// keeps both, each with an id of its own.
TEST_F(MainViewTest, ButtonsThatShareAnIdAllSurviveEditMode)
{
    PanelDefinition panel = samplePanel(QStringLiteral("Merged"), 3);
    panel.buttons[2].id = panel.buttons[0].id;
    open({panel});
    sandbox.store.setEditing(true);
    sandbox.store.setEditing(false);

    const QList<PanelDefinition> saved = sandbox.storedPanels();
    ASSERT_EQ(saved.size(), 1);
    QStringList labels;
    QSet<QUuid> ids;
    for (const PanelButton& button : saved.first().buttons) {
        labels << button.label;
        ids.insert(button.id);
    }
    EXPECT_EQ(labels, (QStringList{"B0", "B1", "B2"}));
    EXPECT_EQ(ids.size(), 3);
}

// Leaving edit mode does not wait for the disk: "Changes saved" shows once the file is written,
// not before.
TEST_F(MainViewTest, LeavingEditModeConfirmsTheSaveOnceItIsWritten)
{
    open(1);
    sandbox.store.setEditing(true);
    sandbox.store.addButton(100, 100);
    QPromise<void> disk;
    disk.start();
    sandbox.store.holdSaves(disk.future());
    sandbox.store.setEditing(false);
    EXPECT_NE(toast(), "Changes saved");
    disk.finish();
    ASSERT_TRUE(waitUntil([this] { return toast() == "Changes saved"; }));
    EXPECT_EQ(sandbox.storedPanels().first().buttons.size(), 3);
}

// A save that fails never reads as "Changes saved"; the warning names the reason, and the
// next successful save is confirmed again.
TEST_F(MainViewTest, LeavingEditModeWhenTheSaveFailsWarnsInsteadOfConfirming)
{
    open(1);
    sandbox.settings.setAutoBackupEnabled(false);
    const QByteArray before = sandbox.readPanelsFile();
    {
        FileSizeLimit full(rlim_t(before.size()));
        sandbox.store.setEditing(true);
        sandbox.store.addButton(100, 100);
        sandbox.store.setEditing(false);
        EXPECT_EQ(sandbox.readPanelsFile(), before);
        ASSERT_TRUE(sandbox.store.saveFailure());
        EXPECT_EQ(toast(), "Changes not saved: " + *sandbox.store.saveFailure());
        EXPECT_EQ(sandbox.toasts.currentToast()->style, Toast::Style::warning);
    }
    sandbox.store.setEditing(true);
    sandbox.store.setEditing(false);
    sandbox.store.waitForSaves();
    EXPECT_EQ(toast(), "Changes saved");
    EXPECT_EQ(sandbox.storedPanels().first().buttons.size(), 3);
}
