#include "ViewFixture.h"
#include "WheelTurn.h"

#include "interactive/views/AnswerChoiceButton.h"
#include "interactive/views/BalanceBarRow.h"
#include "interactive/views/ChoiceButtonGroup.h"
#include "interactive/views/FindingRow.h"
#include "interactive/views/FindingsList.h"
#include "interactive/views/FittedImage.h"
#include "interactive/views/GradedFindingRow.h"
#include "interactive/views/InteractiveFindingsPanelView.h"
#include "interactive/views/InteractiveFindingsSummarySheet.h"
#include "interactive/views/ClinicalRationaleSheet.h"
#include "interactive/views/ScoreStrip.h"
#include "interactive/views/YesNoFindingRow.h"
#include "model/text/VisibleText.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>

using namespace std::chrono_literals;

class PanelViewTest : public ViewFixture {
protected:
    InteractiveFindingsPanelView& open(const InteractivePanelSpec& spec)
    {
        panel = storeInteractivePanel(spec);
        view = std::make_unique<InteractiveFindingsPanelView>(panel, spec, sandbox.store, sandbox.settings,
                                                              sandbox.clock);
        view->resize(360, 500);
        view->show();
        return *view;
    }

    void answer(const QString& id, bool yes)
    {
        QHash<QString, bool> answers = view->viewModel().yesNoAnswers();
        answers.insert(id, yes);
        view->viewModel().setYesNoAnswers(answers);
    }

    // The findings the view scrolls to while the clock runs on.
    QStringList scrollsAfter(const std::function<void()>& change)
    {
        QSignalSpy scrolled(view.get(), &InteractiveFindingsPanelView::scrolledToFinding);
        change();
        sandbox.clock.advance(149ms);
        EXPECT_EQ(scrolled.count(), 0);
        sandbox.clock.advance(1ms);
        QStringList ids;
        for (const auto& arguments : scrolled)
            ids << arguments.at(0).toString();
        return ids;
    }

    PanelDefinition panel;
    std::unique_ptr<InteractiveFindingsPanelView> view;
};

TEST_F(PanelViewTest, EmptySpecificationShowsOnlyTheControls)
{
    InteractivePanelSpec spec;
    open(spec);
    EXPECT_TRUE(view->findingsList()->entries().isEmpty());
    EXPECT_EQ(view->scoreStrip(), nullptr);
    EXPECT_TRUE(view->balanceBars().isEmpty());
    EXPECT_FALSE(buttonIn(*view, QStringLiteral("Review"))->isEnabled());
    EXPECT_FALSE(buttonIn(*view, QStringLiteral("Reset"))->isEnabled());
    EXPECT_TRUE(buttonIn(*view, QStringLiteral("Clinical Rationale"))->isEnabled());
}

TEST_F(PanelViewTest, AutoScrollGoesToTheNextUnansweredIncludedFinding)
{
    InteractiveFinding skipped = yesNoFinding(QStringLiteral("c"), true);
    skipped.includeInOutput = false;
    open(specOf({yesNoFinding(QStringLiteral("a"), true), yesNoFinding(QStringLiteral("b"), true), skipped,
                 yesNoFinding(QStringLiteral("d"), true), yesNoFinding(QStringLiteral("e"), true)}));
    EXPECT_EQ(scrollsAfter([&] { answer(QStringLiteral("a"), true); }), QStringList{QStringLiteral("b")});
    // The excluded finding is passed over.
    EXPECT_EQ(scrollsAfter([&] { answer(QStringLiteral("b"), false); }), QStringList{QStringLiteral("d")});
    // Changing an answer counts as an answer; clearing one does not.
    EXPECT_EQ(scrollsAfter([&] { answer(QStringLiteral("a"), false); }), QStringList{QStringLiteral("d")});
    EXPECT_EQ(scrollsAfter([&] {
                  QHash<QString, bool> answers = view->viewModel().yesNoAnswers();
                  answers.remove(QStringLiteral("a"));
                  view->viewModel().setYesNoAnswers(answers);
              }),
              QStringList());
    // Answering the excluded finding does not scroll.
    EXPECT_EQ(scrollsAfter([&] { answer(QStringLiteral("c"), true); }), QStringList());
    // The last unanswered finding: nothing after it, and no wrapping round to "a".
    EXPECT_EQ(scrollsAfter([&] { answer(QStringLiteral("e"), true); }), QStringList());
    EXPECT_EQ(scrollsAfter([&] { answer(QStringLiteral("d"), true); }), QStringList());
}

TEST_F(PanelViewTest, AutoScrollOffNeverScrollsAndGradedCountsNeverDo)
{
    const QList<GradedFailureType> failures = {failureType(QStringLiteral("fail"), QStringLiteral("Failed"), 1)};
    open(specOf({gradedFinding(QStringLiteral("g"), failures, {implication(QStringLiteral("Gait"))}),
                 yesNoFinding(QStringLiteral("a"), true), yesNoFinding(QStringLiteral("b"), true)}));
    EXPECT_EQ(scrollsAfter([&] { view->viewModel().setGradedCounts({{QStringLiteral("g|L|fail"), 1}}); }),
              QStringList());
    EXPECT_TRUE(view->isAnswered(view->viewModel().spec().findings().at(0)));
    view->findChild<QCheckBox*>()->click();
    EXPECT_EQ(scrollsAfter([&] { answer(QStringLiteral("a"), true); }), QStringList());
}

TEST_F(PanelViewTest, EveryAnswerSchedulesItsOwnScroll)
{
    open(specOf({yesNoFinding(QStringLiteral("a"), true), yesNoFinding(QStringLiteral("b"), true),
                 yesNoFinding(QStringLiteral("c"), true)}));
    QSignalSpy scrolled(view.get(), &InteractiveFindingsPanelView::scrolledToFinding);
    answer(QStringLiteral("a"), true);
    sandbox.clock.advance(100ms);
    answer(QStringLiteral("b"), true);
    sandbox.clock.advance(200ms);
    ASSERT_EQ(scrolled.count(), 2);
    EXPECT_EQ(scrolled.at(0).at(0).toString(), QStringLiteral("b"));
    EXPECT_EQ(scrolled.at(1).at(0).toString(), QStringLiteral("c"));
}

TEST_F(PanelViewTest, ReviewShowsTheEngineTextAndCancelKeepsTheAnswers)
{
    InteractivePanelSpec spec = specOf({sideSelectFinding(QStringLiteral("a"), {implication(QStringLiteral("Balance"))}),
                                        yesNoFinding(QStringLiteral("b"), true)});
    spec.reviewPrefix = QStringLiteral("Before");
    open(spec);
    view->findingsList()->findChild<FindingRow*>()->choices()->button(2)->click();
    view->findingsList()->findChild<YesNoFindingRow*>()->choices()->button(0)->click();
    ASSERT_TRUE(buttonIn(*view, QStringLiteral("Review"))->isEnabled());
    buttonIn(*view, QStringLiteral("Review"))->click();
    ASSERT_NE(view->card(), nullptr);
    auto* sheet = qobject_cast<InteractiveFindingsSummarySheet*>(view->card()->sheet());
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->preview()->toPlainText(), view->viewModel().reviewText({false, false, true, false}));
    EXPECT_TRUE(sheet->preview()->toPlainText().startsWith(QStringLiteral("Before")));
    buttonIn(*sheet, QStringLiteral("Cancel"))->click();
    EXPECT_EQ(view->card(), nullptr);
    EXPECT_EQ(view->viewModel().selections().value(QStringLiteral("a")), InteractiveSide::right);
    EXPECT_EQ(view->viewModel().yesNoAnswers().value(QStringLiteral("b")), true);
}

TEST_F(PanelViewTest, RationaleCardCoversTheSummaryUntilDone)
{
    InteractivePanelSpec spec = specOf({yesNoFinding(QStringLiteral("a"), true)});
    spec.attributionText = QStringLiteral("From the clinic");
    spec.includeDescription = true;
    open(spec);
    answer(QStringLiteral("a"), true);
    view->beginReview();
    buttonIn(*view, QStringLiteral("Clinical Rationale"))->click();
    ASSERT_NE(qobject_cast<ClinicalRationaleSheet*>(view->card()->sheet()), nullptr);
    EXPECT_TRUE(labelTexts(*view->card()).contains(QStringLiteral("From the clinic")));
    buttonIn(*view->card(), QStringLiteral("Done"))->click();
    ASSERT_NE(view->card(), nullptr);
    EXPECT_NE(qobject_cast<InteractiveFindingsSummarySheet*>(view->card()->sheet()), nullptr);
}

TEST_F(PanelViewTest, ResetClearsEveryRowAndDisablesTheButtons)
{
    open(specOf({yesNoFinding(QStringLiteral("a"), true), numericFinding(QStringLiteral("n"), {})}));
    answer(QStringLiteral("a"), true);
    view->viewModel().setNumericAnswers({{QStringLiteral("n"), 2}});
    auto* row = view->findingsList()->findChild<YesNoFindingRow*>();
    EXPECT_TRUE(row->choices()->button(0)->isSelected());
    buttonIn(*view, QStringLiteral("Reset"))->click();
    EXPECT_FALSE(view->viewModel().hasAnswers());
    EXPECT_TRUE(row->choices()->button(2)->isSelected());
    EXPECT_FALSE(buttonIn(*view, QStringLiteral("Review"))->isEnabled());
    EXPECT_FALSE(buttonIn(*view, QStringLiteral("Reset"))->isEnabled());
}

TEST_F(PanelViewTest, BalanceBarsFollowTheAnswers)
{
    open(specOf({sideSelectFinding(QStringLiteral("a"), {implication(QStringLiteral("Balance"))}),
                 sideSelectFinding(QStringLiteral("b"), {implication(QStringLiteral("Gait"))})}));
    ASSERT_EQ(view->balanceBars().size(), 2);
    view->findingsList()->findChild<FindingRow*>()->choices()->button(0)->click();
    EXPECT_EQ(view->balanceBars().at(0)->balance(), view->viewModel().balances().at(0));
    EXPECT_EQ(view->balanceBars().at(0)->balance().left, 1);
}

TEST_F(PanelViewTest, ItemModeAndCategoryMode)
{
    InteractiveFinding graded = numericFinding(QStringLiteral("g"), {}, {implication(QStringLiteral("Images"))});
    graded.gradedResponses = gradedResponses({QStringLiteral("1")});
    InteractivePanelSpec spec = specOf({yesNoFinding(QStringLiteral("a"), true, {implication(QStringLiteral("Balance"))}),
                                        graded});
    open(spec);
    QStringList texts = labelTexts(*view->findingsList());
    EXPECT_TRUE(texts.contains(QStringLiteral("Balance")));
    EXPECT_FALSE(texts.contains(QStringLiteral("Images")));
    EXPECT_EQ(view->findingsList()->entries().keys(), QStringList{QStringLiteral("a")});

    spec.items.prepend(PanelItem{PanelItem::SectionHeading{QStringLiteral("h"), QStringLiteral("Standing")}});
    view->viewModel().updateSpec(spec);
    texts = labelTexts(*view->findingsList());
    EXPECT_TRUE(texts.contains(QStringLiteral("Standing")));
    EXPECT_FALSE(texts.contains(QStringLiteral("Balance")));
}

TEST_F(PanelViewTest, OutsideEditsAreTakenInAndKeepTheAnswers)
{
    InteractivePanelSpec spec = specOf({yesNoFinding(QStringLiteral("a"), true)});
    open(spec);
    answer(QStringLiteral("a"), true);
    InteractivePanelSpec edited = spec;
    edited.items.append(PanelItem{yesNoFinding(QStringLiteral("b"), true)});
    sandbox.store.updateInteractiveSpec(edited, panel.id);
    view->setPanel(*sandbox.store.selectedPanel());
    EXPECT_EQ(view->viewModel().spec(), edited);
    EXPECT_EQ(view->findingsList()->entries().size(), 2);
    EXPECT_TRUE(view->viewModel().yesNoAnswers().value(QStringLiteral("a")));
    // Persistence runs once the view is shown: the view model's own change reaches the store.
    InteractivePanelSpec own = edited;
    own.hideValues = true;
    view->viewModel().updateSpec(own);
    EXPECT_EQ(sandbox.store.selectedPanel()->interactiveSpec, own);
}

TEST_F(PanelViewTest, HiddenValuesHideTheStripAndBarsUntilRevealed)
{
    InteractiveFinding graded = numericFinding(QStringLiteral("g"), {}, {implication(QStringLiteral("Images"))});
    graded.gradedResponses = gradedResponses({QStringLiteral("1"), QStringLiteral("3")});
    InteractivePanelSpec spec = specOf({graded});
    spec.hideValues = true;
    open(spec);
    EXPECT_EQ(view->scoreStrip(), nullptr);
    EXPECT_TRUE(view->balanceBars().isEmpty());
    buttonIn(*view, QStringLiteral("Reveal Score"))->click();
    QTRY_VERIFY(view->scoreStrip() != nullptr);
    EXPECT_EQ(view->balanceBars().size(), 1);
    ASSERT_NE(buttonIn(*view, QStringLiteral("Hide Score")), nullptr);
    view->viewModel().setNumericAnswers({{QStringLiteral("g"), 3}});
    EXPECT_EQ(view->scoreStrip()->scoreText(), QStringLiteral("3"));
    EXPECT_EQ(view->scoreStrip()->maximumText(), QStringLiteral("/ 3"));

    spec.hideValues = false;
    view->viewModel().updateSpec(spec);
    spec.hideValues = true;
    view->viewModel().updateSpec(spec);
    EXPECT_EQ(view->scoreStrip(), nullptr);
    EXPECT_NE(buttonIn(*view, QStringLiteral("Reveal Score")), nullptr);
}

TEST_F(PanelViewTest, TwoHundredFindingsOpenAndAnswerQuickly)
{
    QList<InteractiveFinding> findings;
    for (int i = 0; i < 200; ++i) {
        findings << (i % 2 ? yesNoFinding(QStringLiteral("f%1").arg(i), true,
                                          {implication(QStringLiteral("Category %1").arg(i % 7))})
                           : sideSelectFinding(QStringLiteral("f%1").arg(i),
                                               {implication(QStringLiteral("Category %1").arg(i % 7))}));
    }
    QElapsedTimer timer;
    timer.start();
    open(specOf(findings));
    QCoreApplication::processEvents();
    const qint64 opening = timer.elapsed();
    auto* row = view->findingsList()->findChild<YesNoFindingRow*>();
    timer.restart();
    row->choices()->button(0)->click();
    view->repaint();
    const qint64 answering = timer.elapsed();
    std::printf("200 findings: opened in %lld ms, one answer to repainted bars in %lld ms\n",
                static_cast<long long>(opening), static_cast<long long>(answering));
    EXPECT_EQ(view->findingsList()->entries().size(), 200);
    EXPECT_EQ(view->balanceBars().size(), 7);
}

TEST_F(PanelViewTest, HostileSpecificationsAreShownAndStayUsable)
{
    QList<GradedFailureType> failures;
    for (int i = 0; i < 50; ++i)
        failures << failureType(QStringLiteral("t%1").arg(i), QStringLiteral("Type %1").arg(i), 1);
    QList<InteractiveFinding> findings;
    for (int i = 0; i < 500; ++i) {
        const QString id = QStringLiteral("f%1").arg(i);
        const QList<InteractiveImplication> category = {implication(QStringLiteral("C%1").arg(i % 11))};
        // Two graded findings of fifty failure types each, one allowing no count and one a billion.
        switch (i < 8 || i % 4 != 2 ? i % 4 : 1) {
        case 0:
            findings << yesNoFinding(id, true, category);
            break;
        case 1:
            findings << sideSelectFinding(id, category);
            break;
        case 2: {
            InteractiveFinding graded = gradedFinding(id, failures, category);
            std::get<InteractiveFindingInput::GradedBySide>(graded.input.answer).maxAttempts =
                i == 2 ? -1 : 1'000'000'000;
            findings << graded;
            break;
        }
        default: {
            InteractiveFinding pictured = numericFinding(id, {}, category);
            pictured.gradedResponses = gradedResponses({QStringLiteral("x"), QStringLiteral("-3"),
                                                        QStringLiteral("99999999999999999999"), QStringLiteral("2")});
            findings << pictured;
        }
        }
    }
    InteractivePanelSpec spec = specOf(findings);
    spec.referenceImagePath = QStringLiteral("/nowhere/reference.png");
    spec.reviewSuffix = QString(100'000, QLatin1Char('z'));
    open(spec);
    EXPECT_EQ(view->findingsList()->entries().size(), 375);
    ASSERT_NE(view->scoreStrip(), nullptr);
    EXPECT_EQ(view->scoreStrip()->maximumText(), QStringLiteral("/ 250"));

    QHash<QString, double> numbers;
    for (int i = 3; i < 500; i += 4)
        numbers.insert(QStringLiteral("f%1").arg(i), 2);
    view->viewModel().setNumericAnswers(numbers);
    EXPECT_EQ(view->scoreStrip()->scoreText(), QStringLiteral("250"));
    view->findingsList()->findChild<YesNoFindingRow*>()->toggle(true);
    view->beginReview();
    auto* sheet = qobject_cast<InteractiveFindingsSummarySheet*>(view->card()->sheet());
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->summaryText().endsWith(spec.reviewSuffix.value()));
    EXPECT_TRUE(sheet->preview()->toPlainText().endsWith(VisibleText::of(spec.reviewSuffix.value())));
}

TEST_F(PanelViewTest, ReferenceAndItemImagesShowOnlyWhenTheyRead)
{
    QTemporaryDir folder;
    QImage picture(300, 200, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    const QString readable = folder.filePath(QStringLiteral("reference.png"));
    ASSERT_TRUE(picture.save(readable));
    const QString missing = folder.filePath(QStringLiteral("missing.png"));
    for (const QString& path : {readable, missing}) {
        InteractivePanelSpec spec = specOf({yesNoFinding(QStringLiteral("a"), true)});
        spec.referenceImagePath = path;
        spec.items.append(PanelItem{PanelItem::Image{QStringLiteral("i"), path, std::nullopt}});
        open(spec);
        const bool reads = path == readable;
        EXPECT_EQ(labelTexts(*view).contains(QStringLiteral("Reference")), reads);
        // The reference in its frame and the image item across the column.
        EXPECT_EQ(view->findChildren<FittedImage*>().size(), reads ? 2 : 0);
    }
}

TEST_F(PanelViewTest, SummaryChoicesComeFromTheSpecificationsTexts)
{
    struct Case {
        std::optional<QString> attribution;
        bool includeDescription;
        QStringList boxes;
    } cases[] = {
        {QStringLiteral(" \n\t"), true, {QStringLiteral("Include Clinical Rationale")}},
        {QStringLiteral("From the clinic"), false,
         {QStringLiteral("Include Description"), QStringLiteral("Include Clinical Rationale")}},
        {std::nullopt, true, {QStringLiteral("Include Clinical Rationale")}},
    };
    for (const Case& c : cases) {
        InteractivePanelSpec spec = specOf({yesNoFinding(QStringLiteral("a"), true)});
        spec.attributionText = c.attribution;
        spec.includeDescription = c.includeDescription;
        open(spec);
        answer(QStringLiteral("a"), true);
        view->beginReview();
        QStringList boxes;
        for (QCheckBox* box : view->card()->findChildren<QCheckBox*>()) {
            boxes << box->text();
            EXPECT_FALSE(box->isChecked()) << box->text().toStdString();
        }
        EXPECT_EQ(boxes, c.boxes);
        auto* sheet = qobject_cast<InteractiveFindingsSummarySheet*>(view->card()->sheet());
        EXPECT_EQ(sheet->summaryText(), view->viewModel().reviewText({false, false, false, false}));
    }
}

// Scrolling a long sheet with the wheel passes over counters; an answer changes only through a
// counter the user has clicked or tabbed into.
TEST_F(PanelViewTest, TheWheelOverACounterScrollsTheSheetAndLeavesTheAnswer)
{
    const QList<GradedFailureType> failures = {failureType(QStringLiteral("fail"), QStringLiteral("Failed"), 1)};
    QList<InteractiveFinding> findings;
    for (int i = 0; i < 12; ++i)
        findings << gradedFinding(QStringLiteral("g%1").arg(i), failures, {implication(QStringLiteral("Gait"))});
    open(specOf(findings));
    view->viewModel().setGradedCounts({{QStringLiteral("g1|L|fail"), 2}});
    auto* sheet = view->findChild<QScrollArea*>();
    ASSERT_GT(sheet->verticalScrollBar()->maximum(), 0);
    QSpinBox* counter = view->findChildren<GradedFindingRow*>().at(1)->counter(InteractiveSide::left, 0);
    auto count = [&] {
        return view->viewModel().gradedCount(QStringLiteral("g1"), InteractiveSide::left, QStringLiteral("fail"));
    };

    turnWheelOver(counter, -1);
    EXPECT_EQ(count(), 2);
    turnWheelOver(counter, 1);
    EXPECT_EQ(count(), 2);
    EXPECT_FALSE(counter->hasFocus());
    EXPECT_GT(sheet->verticalScrollBar()->value(), 0);

    const int scrolled = sheet->verticalScrollBar()->value();
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    counter->setFocus();
    turnWheelOver(counter, -1);
    EXPECT_EQ(count(), 3);
    EXPECT_EQ(sheet->verticalScrollBar()->value(), scrolled);
}
