#include "ViewFixture.h"

#include "interactive/views/AnswerChoiceButton.h"
#include "interactive/views/ChoiceButtonGroup.h"
#include "interactive/views/FindingRow.h"
#include "interactive/views/GradedFindingRow.h"
#include "interactive/views/NumericFindingRow.h"
#include "interactive/views/YesNoFindingRow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <limits>

namespace {

// Which of a choice row's three buttons is highlighted.
int highlighted(ChoiceButtonGroup* choices)
{
    int found = -1;
    for (int i = 0; i < 3; ++i) {
        if (choices->button(i)->isSelected()) {
            EXPECT_EQ(found, -1) << "two buttons highlighted";
            found = i;
        }
    }
    return found;
}

template <typename T>
AnswerBinding<T> bindingTo(std::optional<T>& answer)
{
    return {[&answer] { return answer; }, [&answer](std::optional<T> value) { answer = value; }};
}

} // namespace

class FindingRowsTest : public ViewFixture {};

TEST_F(FindingRowsTest, SideRowTapsSetClearAndHighlight)
{
    std::optional<InteractiveSide> side;
    FindingRow row(sideSelectFinding(QStringLiteral("a"), {implication(QStringLiteral("Balance"))}), bindingTo(side));
    // Buttons left to right: "L", "—", "R".
    struct Step {
        int tap;
        std::optional<InteractiveSide> after;
        int highlighted;
    } steps[] = {{2, InteractiveSide::right, 2}, {2, std::nullopt, 1}, {0, InteractiveSide::left, 0},
                 {2, InteractiveSide::right, 2}, {1, std::nullopt, 1}, {1, std::nullopt, 1}};
    EXPECT_EQ(highlighted(row.choices()), 1);
    for (const Step& step : steps) {
        row.choices()->button(step.tap)->click();
        row.refresh();
        EXPECT_EQ(side, step.after) << "tap " << step.tap;
        EXPECT_EQ(highlighted(row.choices()), step.highlighted) << "tap " << step.tap;
    }
    EXPECT_EQ(row.choices()->button(0)->text(), QStringLiteral("L"));
    EXPECT_EQ(row.choices()->button(1)->text(), QStringLiteral("—"));
    EXPECT_EQ(row.choices()->button(2)->size(), QSize(32, 24));
}

TEST_F(FindingRowsTest, YesNoRowTapsSetClearAndHighlight)
{
    std::optional<bool> answer = false;
    YesNoFindingRow row(yesNoFinding(QStringLiteral("a"), true), bindingTo(answer));
    EXPECT_EQ(highlighted(row.choices()), 1);
    // Buttons: "Yes", "No", "—".
    row.choices()->button(1)->click();
    row.refresh();
    EXPECT_EQ(answer, std::nullopt);
    EXPECT_EQ(highlighted(row.choices()), 2);
    row.choices()->button(0)->click();
    row.refresh();
    EXPECT_EQ(answer, true);
    EXPECT_EQ(highlighted(row.choices()), 0);
    row.choices()->button(2)->click();
    EXPECT_EQ(answer, std::nullopt);
    EXPECT_EQ(row.choices()->button(0)->size(), QSize(40, 24));
}

TEST_F(FindingRowsTest, NumericRowChoosesAGradeAndClearsIt)
{
    std::optional<double> answer;
    NumericFindingRow row(numericFinding(QStringLiteral("a"), {}), bindingTo(answer));
    EXPECT_TRUE(row.clearButton()->isHidden());
    row.gradeButton(2)->click();
    row.refresh();
    EXPECT_EQ(answer, 2.0);
    EXPECT_TRUE(row.gradeButton(2)->isSelected());
    EXPECT_FALSE(row.gradeButton(1)->isSelected());
    EXPECT_FALSE(row.clearButton()->isHidden());
    row.gradeButton(2)->click();
    row.refresh();
    EXPECT_EQ(answer, std::nullopt);
    EXPECT_TRUE(row.clearButton()->isHidden());

    row.gradeButton(0)->click();
    row.refresh();
    EXPECT_EQ(answer, 0.0);
    row.clearButton()->click();
    EXPECT_EQ(answer, std::nullopt);
    // An answer that no button stands for highlights none, and can still be cleared.
    answer = 2.5;
    row.refresh();
    for (int grade = 0; grade < NumericFindingRow::gradeCount; ++grade)
        EXPECT_FALSE(row.gradeButton(grade)->isSelected());
    EXPECT_FALSE(row.clearButton()->isHidden());
}

TEST_F(FindingRowsTest, CriticalMarkerAndDescriptionLines)
{
    std::optional<bool> yes;
    std::optional<double> number;
    InteractiveFinding critical = yesNoFinding(QStringLiteral("a"), true);
    critical.isCritical = true;
    YesNoFindingRow yesNo(describedFinding(critical, QStringLiteral(" \n \t")), bindingTo(yes));
    auto* marker = yesNo.findChild<QLabel*>(QStringLiteral("criticalMarker"));
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->toolTip(), QStringLiteral("Critical item"));
    // The blank description shows no line: only the title and the marker are labels.
    EXPECT_EQ(yesNo.findChildren<QLabel*>().size(), 2);

    InteractiveFinding numericCritical = numericFinding(QStringLiteral("b"), {});
    numericCritical.isCritical = true;
    NumericFindingRow numeric(describedFinding(numericCritical, QStringLiteral("  shown as given ")),
                              bindingTo(number));
    EXPECT_EQ(numeric.findChild<QLabel*>(QStringLiteral("criticalMarker"))->toolTip(),
              QStringLiteral("Critical item - requires immediate attention if positive"));
    QStringList texts;
    for (QLabel* label : numeric.findChildren<QLabel*>())
        texts << label->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("  shown as given ")));

    std::optional<InteractiveSide> side;
    InteractiveFinding sideCritical = sideSelectFinding(QStringLiteral("c"), {});
    sideCritical.isCritical = true;
    FindingRow sideRow(sideCritical, bindingTo(side));
    EXPECT_EQ(sideRow.findChild<QLabel*>(QStringLiteral("criticalMarker")), nullptr);
}

TEST_F(FindingRowsTest, GradedCountersWriteTheirKeysWithinTheirRange)
{
    const QList<GradedFailureType> failures = {failureType(QStringLiteral("fail"), QStringLiteral("Failed"), 1),
                                               failureType(QStringLiteral("slow"), QStringLiteral("Slow"), 1)};
    InteractiveFinding finding = gradedFinding(QStringLiteral("f1"), failures, {implication(QStringLiteral("Gait"))});
    InteractiveFindingsViewModel& vm = modelOf(specOf({finding}));
    GradedFindingRow row(finding, 3, failures, vm);
    for (InteractiveSide side : {InteractiveSide::left, InteractiveSide::right}) {
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(row.counter(side, i)->minimum(), 0);
            EXPECT_EQ(row.counter(side, i)->maximum(), 3);
        }
    }
    EXPECT_EQ(row.counter(InteractiveSide::left, 0)->text(), QStringLiteral("Failed: 0"));

    row.counter(InteractiveSide::left, 1)->stepUp();
    row.counter(InteractiveSide::left, 1)->stepUp();
    EXPECT_EQ(vm.gradedCounts(), (QHash<QString, qint64>{{QStringLiteral("f1|L|slow"), 2}}));
    EXPECT_EQ(row.counter(InteractiveSide::left, 1)->text(), QStringLiteral("Slow: 2"));
    row.counter(InteractiveSide::left, 1)->setValue(9);
    EXPECT_EQ(vm.gradedCounts().value(QStringLiteral("f1|L|slow")), 3);
    row.counter(InteractiveSide::left, 1)->setValue(1);
    row.counter(InteractiveSide::left, 1)->stepDown();
    EXPECT_TRUE(vm.gradedCounts().isEmpty());
    row.counter(InteractiveSide::left, 1)->stepDown();
    EXPECT_TRUE(vm.gradedCounts().isEmpty());

    // A count changed elsewhere shows at once; reset empties every counter.
    vm.setGradedCounts({{QStringLiteral("f1|R|fail"), 2}});
    EXPECT_EQ(row.counter(InteractiveSide::right, 0)->value(), 2);
    vm.reset();
    EXPECT_EQ(row.counter(InteractiveSide::right, 0)->value(), 0);
}

TEST_F(FindingRowsTest, GradedCountersSurviveOutlandishLimits)
{
    const QList<GradedFailureType> failures = {failureType(QStringLiteral("fail"), QStringLiteral("Failed"), 1)};
    InteractiveFinding finding = gradedFinding(QStringLiteral("f1"), failures, {});
    InteractiveFindingsViewModel& vm = modelOf(specOf({finding}));
    struct Case {
        qint64 maxAttempts;
        int maximum;
    } cases[] = {{-1, 0}, {0, 0}, {1'000'000'000, 1'000'000'000},
                 {std::numeric_limits<qint64>::max(), std::numeric_limits<int>::max()}};
    for (const Case& c : cases) {
        GradedFindingRow row(finding, c.maxAttempts, failures, vm);
        EXPECT_EQ(row.counter(InteractiveSide::left, 0)->maximum(), c.maximum) << c.maxAttempts;
        row.counter(InteractiveSide::left, 0)->stepUp();
        EXPECT_EQ(vm.gradedCount(QStringLiteral("f1"), InteractiveSide::left, QStringLiteral("fail")),
                  std::min(c.maximum, 1));
        vm.reset();
    }
}

TEST_F(FindingRowsTest, FiftyFailureTypesGiveFiftyCountersPerSide)
{
    QList<GradedFailureType> failures;
    for (int i = 0; i < 50; ++i)
        failures << failureType(QString::number(i), QStringLiteral("Type %1").arg(i), 1);
    InteractiveFinding finding = gradedFinding(QStringLiteral("f1"), failures, {});
    InteractiveFindingsViewModel& vm = modelOf(specOf({finding}));
    GradedFindingRow row(finding, 5, failures, vm);
    EXPECT_EQ(row.findChildren<QSpinBox*>().size(), 100);
    row.counter(InteractiveSide::right, 49)->stepUp();
    EXPECT_EQ(vm.gradedCount(QStringLiteral("f1"), InteractiveSide::right, QStringLiteral("49")), 1);
}

// A stepper shows its count; clicking an arrow must not leave the number selected, as if
// waiting to be typed over.
TEST_F(FindingRowsTest, AClickedCounterArrowLeavesTheNumberUnselected)
{
    const QList<GradedFailureType> failures = {failureType(QStringLiteral("fail"), QStringLiteral("Failed"), 1)};
    InteractiveFinding finding = gradedFinding(QStringLiteral("f1"), failures, {});
    InteractiveFindingsViewModel& vm = modelOf(specOf({finding}));
    GradedFindingRow row(finding, 3, failures, vm);
    row.show();
    QSpinBox* counter = row.counter(InteractiveSide::left, 0);
    QTest::mouseClick(counter, Qt::LeftButton, {}, QPoint(counter->width() - 4, 3));
    ASSERT_EQ(counter->value(), 1);
    EXPECT_FALSE(counter->findChild<QLineEdit*>()->hasSelectedText());
}
