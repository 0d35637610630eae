/*
 * Checks how a questionnaire turns into an interactive sheet definition: its questions become
 * findings under "Screening" and its two fail limits become thresholds. `fallsQuestionnaire`
 * supplies one questionnaire with a different mix of fields in each question, which is compared
 * with a spec written out by hand, converted twice, and finally answered in the findings view
 * model. An empty questionnaire covers the limits on their own.
 */
#include "FindingMaker.h"

#include "QtPrinting.h"
#include "interactive/InteractiveFindingsViewModel.h"
#include "interactive/QuestionnaireConversion.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Failing answer, flag limits and the critical mark keep their defaults, so a question carries
// only what a test sets on it afterwards.
QuestionnaireItem item(const QString& id, const QString& text, QuestionnaireAnswerType type)
{
    QuestionnaireItem made;
    made.id = id;
    made.text = text;
    made.answerType = type;
    return made;
}

QuestionnaireSpec fallsQuestionnaire()
{
    // The spaces around the text are there to show that the conversion does not trim it; they come
    // back in the test name and in the review.
    QuestionnaireItem fell = item("F1", "  Fallen in the past year? ", QuestionnaireAnswerType::yesNo);
    fell.failingAnswer = true;
    fell.isCritical = true;
    QuestionnaireItem steady = item("F2", "Feels steady", QuestionnaireAnswerType::yesNo);
    QuestionnaireItem rise = item("F3", "Chair rise (s)", QuestionnaireAnswerType::numeric);
    // F3 has both limits and F4 only the lower one, so the thresholds of a question are seen as a
    // pair, alone and, with F5, absent.
    rise.flagIfAtOrAbove = 12;
    rise.flagIfAtOrBelow = 2.5;
    QuestionnaireItem grip = item("F4", "Grip (kg)", QuestionnaireAnswerType::numeric);
    grip.flagIfAtOrBelow = 16;
    QuestionnaireItem free = item("F5", "Notes score", QuestionnaireAnswerType::numeric);
    // A yes/no answer on a numeric item is not carried over.
    free.failingAnswer = false;
    QuestionnaireSpec questionnaire;
    questionnaire.items = {fell, steady, rise, grip, free};
    questionnaire.criticalFailThreshold = 2;
    questionnaire.totalFailThreshold = 3;
    questionnaire.attributionText = u"Falls screen, adapted."_s;
    return questionnaire;
}

// The makers of the other tests derive the test name from the id, whereas here the name has to be
// the text of the question. The implication has the default weight 1 and the same-side rule.
InteractiveFinding screeningFinding(const QString& id, const QString& testName, InteractiveFindingInput input,
                                    bool critical = false)
{
    InteractiveFinding finding;
    finding.id = id;
    finding.testName = testName;
    finding.implications = {implication("Screening")};
    finding.input = std::move(input);
    finding.isCritical = critical;
    return finding;
}

TEST(QuestionnaireConversionTest, EveryQuestionBecomesAScreeningFindingInOrder)
{
    const InteractivePanelSpec spec = interactiveSpecFromQuestionnaire(fallsQuestionnaire());

    InteractivePanelSpec expected;
    // The order inside F3 matters, since the thresholds are compared as a list: "at or above 12"
    // comes before "at or below 2.5", whichever of them a question has. F2 has no failing answer
    // and keeps none, and the one set on F5 is gone because its input is numeric.
    expected.items = {
        PanelItem{screeningFinding("F1", "  Fallen in the past year? ", {InteractiveFindingInput::YesNo{true}}, true)},
        PanelItem{screeningFinding("F2", "Feels steady", {InteractiveFindingInput::YesNo{std::nullopt}})},
        PanelItem{screeningFinding("F3", "Chair rise (s)",
                                   {InteractiveFindingInput::Numeric{{threshold(NumericOperator::greaterThanOrEqual, 12),
                                                                      threshold(NumericOperator::lessThanOrEqual, 2.5)}}})},
        PanelItem{screeningFinding("F4", "Grip (kg)",
                                   {InteractiveFindingInput::Numeric{{threshold(NumericOperator::lessThanOrEqual, 16)}}})},
        PanelItem{screeningFinding("F5", "Notes score", {InteractiveFindingInput::Numeric{}})},
    };
    // The whole-number limits 2 and 3 become doubles, each with "greater than or equal", so
    // reaching the limit is enough.
    expected.criticalThresholds = {threshold(NumericOperator::greaterThanOrEqual, 2.0)};
    expected.totalThresholds = {threshold(NumericOperator::greaterThanOrEqual, 3.0)};
    expected.attributionText = u"Falls screen, adapted."_s;
    // This can hold only because thresholds compare without their ids, which differ between the
    // two specs.
    EXPECT_EQ(spec, expected);

    // Fields the comparison above takes for granted, spelled out.
    const InteractiveFinding first = spec.findings().constFirst();
    // A default that changed would change in both specs alike and go unnoticed by the comparison,
    // so the values are stated here.
    EXPECT_EQ(first.findingDescription, "");
    EXPECT_TRUE(first.includeInOutput);
    EXPECT_FALSE(first.reverseScore);
    EXPECT_FALSE(first.category || first.clinicalRationale || first.gradedResponses || first.imageSize
                 || first.imageAspectRatio);
    EXPECT_TRUE(spec.displayVisualSummary);
    EXPECT_FALSE(spec.hideValues || spec.includeDescription || spec.includeRationaleInReview);
    EXPECT_FALSE(spec.categoryOrder || spec.displayBars || spec.referenceImagePath || spec.referenceImageData
                 || spec.reviewPrefix || spec.reviewSuffix);
    EXPECT_TRUE(spec.categoryThresholds.isEmpty());
    EXPECT_EQ(spec.totalThresholds[0].label, "");
}

TEST(QuestionnaireConversionTest, TwoConversionsDifferOnlyInThresholdIds)
{
    const InteractivePanelSpec once = interactiveSpecFromQuestionnaire(fallsQuestionnaire());
    const InteractivePanelSpec twice = interactiveSpecFromQuestionnaire(fallsQuestionnaire());
    // Equal content with different ids: each conversion gives its thresholds new ids, and equality
    // leaves them out.
    EXPECT_EQ(once, twice);
    EXPECT_NE(once.criticalThresholds[0].id, twice.criticalThresholds[0].id);
    EXPECT_NE(once.totalThresholds[0].id, once.criticalThresholds[0].id);
    // The list is kept in a local because `numeric` below refers into it. Index 2 is F3, the one
    // question with two thresholds to tell apart.
    const QList<InteractiveFinding> findings = once.findings();
    const auto& numeric = std::get<InteractiveFindingInput::Numeric>(findings[2].input.answer);
    EXPECT_NE(numeric.thresholds[0].id, numeric.thresholds[1].id);
}

TEST(QuestionnaireConversionTest, AnEmptyQuestionnaireKeepsItsTwoLimits)
{
    QuestionnaireSpec empty;
    // A negative limit is carried over as it is, without being raised to 0.
    empty.criticalFailThreshold = -4;
    empty.totalFailThreshold = std::numeric_limits<qint64>::max();
    const InteractivePanelSpec spec = interactiveSpecFromQuestionnaire(empty);
    EXPECT_TRUE(spec.items.isEmpty());
    EXPECT_FALSE(spec.attributionText);
    EXPECT_EQ(spec.criticalThresholds, QList<NumericThreshold>({threshold(NumericOperator::greaterThanOrEqual, -4.0)}));
    // The largest integer has no exact double. Both the converted limit and this literal round up
    // to 2^63, so they compare equal.
    EXPECT_EQ(spec.totalThresholds,
              QList<NumericThreshold>({threshold(NumericOperator::greaterThanOrEqual, 9223372036854775807.0)}));
}

TEST(QuestionnaireConversionTest, AnsweredQuestionnaireReviewsInTheBalanceForm)
{
    InteractiveFindingsViewModel model("Falls", interactiveSpecFromQuestionnaire(fallsQuestionnaire()));
    // Three of the five answers contribute. F1 has its failing answer, F2 has none set and its No
    // contributes as well, and F3 with 14 reaches its limit of 12. F4 with 30 lies above its lower
    // limit of 16, and F5 has no limits to meet. Each contribution weighs 1 and stands on the
    // right, hence 3/3.
    model.setYesNoAnswers({{"F1", true}, {"F2", false}});
    model.setNumericAnswers({{"F3", 14}, {"F4", 30}, {"F5", 1}});
    // Neither the refer-if limits nor the critical question appear in the balance form.
    EXPECT_EQ(model.reviewText({.includeDescription = true}), QStringList({
                                                                  "Falls Assessment",
                                                                  "",
                                                                  "Falls screen, adapted.",
                                                                  "",
                                                                  "Screening: R (3/3)",
                                                                  "",
                                                                  "Findings:",
                                                                  "  Fallen in the past year?  (R) → Screening: R",
                                                                  "Feels steady (R) → Screening: R",
                                                                  "Chair rise (s) (R) → Screening: R",
                                                              })
                                                                  .join(u'\n'));
    // The details name the answer instead of a side, and the number 14 is written with one
    // decimal. The space between the question mark and the colon belongs to the untrimmed
    // question.
    QStringList details;
    for (const auto& contribution : model.contributions())
        details << contribution.detail;
    EXPECT_EQ(details, QStringList({"  Fallen in the past year? : Yes → Screening", "Feels steady: No → Screening",
                                    "Chair rise (s): 14.0 → Screening"}));
}

} // namespace
