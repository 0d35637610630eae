/*
 * Checks the plain text that reviewText() builds from a panel spec and the answers set on the view
 * model. A case makes findings, puts them in a spec, sets answers through the model's setters and
 * mostly compares the whole text, so blank lines and order count as much as words. The spec picks
 * one of two layouts: balances per side with the findings behind them, or, with
 * displayVisualSummary off, scores with their interpretation and critical items. Answers outlive
 * updateSpec(), so a test can print the same answers again under a changed spec.
 */
#include "FindingMaker.h"

#include "QtPrinting.h"
#include "interactive/InteractiveFindingsViewModel.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using ViewModel = InteractiveFindingsViewModel;
using Op = NumericOperator;

const auto L = InteractiveSide::left;
const auto R = InteractiveSide::right;

// Takes the finding by value, so the caller's own finding stays as it was. Leaving the rationale
// out sets it to nullopt, which also clears one the finding already had.
InteractiveFinding named(InteractiveFinding finding, const QString& testName,
                         const std::optional<QString>& rationale = std::nullopt)
{
    finding.testName = testName;
    finding.clinicalRationale = rationale;
    return finding;
}

// Turning displayVisualSummary off is what makes reviewText() use the score layout; a spec
// straight from specOf() gives the balance layout.
InteractivePanelSpec scoreForm(const QList<InteractiveFinding>& findings)
{
    InteractivePanelSpec spec = specOf(findings);
    spec.displayVisualSummary = false;
    return spec;
}

// An empty entry becomes a blank line: {"A", "", "B"} gives "A\n\nB". No line break is added at
// the end, so the text under test must not end in one either.
QString lines(const QStringList& each)
{
    return each.join(u'\n');
}

// One blank line separates the blocks, and a block that is left out takes its blank line with it.
// A switch passed to reviewText() wins over the spec's own; one that is not passed falls back on
// the spec.
TEST(ReviewFrameTest, PrefixHeadingDescriptionAndSuffixFollowTheirSwitches)
{
    InteractivePanelSpec spec;
    spec.reviewPrefix = u"  "_s;
    // The description is trimmed at both ends, and the line separator U+2028 counts as white space
    // there. The prefix is not trimmed: its two blanks come out as two blanks.
    spec.attributionText = u"\n  Source: Smith 2020 \u2028"_s;
    spec.reviewSuffix = u"Done.\nThanks"_s;
    ViewModel model("Knee", spec);
    EXPECT_EQ(model.reviewText(), lines({"  ", "", "Knee Assessment", "", "No findings selected.", "", "Done.\nThanks"}))
        << "a prefix of blanks is written; the description follows the sheet definition's switch";
    EXPECT_EQ(model.reviewText({.includeDescription = true, .includePrefix = false, .includeSuffix = false}),
              lines({"Knee Assessment", "", "Source: Smith 2020", "", "No findings selected."}));

    spec.includeDescription = true;
    // Unlike a prefix of blanks, an empty prefix or suffix prints nothing, not even the blank line
    // beside it.
    spec.reviewPrefix = u""_s;
    spec.reviewSuffix = u""_s;
    model.updateSpec(spec);
    EXPECT_EQ(model.reviewText(), lines({"Knee Assessment", "", "Source: Smith 2020", "", "No findings selected."}));
    EXPECT_EQ(model.reviewText({.includeDescription = false}), lines({"Knee Assessment", "", "No findings selected."}));

    // The ideographic space U+3000 is trimmed like any other white space, so nothing is left to
    // print although includeDescription is still on.
    spec.attributionText = u" \n\t\u3000 "_s;
    model.updateSpec(spec);
    EXPECT_EQ(model.reviewText(), lines({"Knee Assessment", "", "No findings selected."}))
        << "an attribution of blanks and line breaks is no description";
}

// The list starts with an empty string that sets the block off from the text above it. When no
// finding has a rationale to show, that separator and the heading go too. No model is involved, so
// the caller decides which findings to pass.
TEST(RationaleLinesTest, ListTrimmedRationalesOfTheFindingsGiven)
{
    EXPECT_TRUE(ViewModel::rationaleLines({}).isEmpty());
    EXPECT_TRUE(ViewModel::rationaleLines({named(yesNoFinding("a", true), "A", u" \n "_s), named(yesNoFinding("b", true), "B")})
                    .isEmpty());
    // Only the ends are trimmed: the line break inside "Lateral\nroot." stays, so one entry can
    // cover two lines of text. B has no rationale and leaves no gap in the list.
    EXPECT_EQ(ViewModel::rationaleLines({named(yesNoFinding("a", true), "A", u"\n Lateral\nroot. \t"_s),
                                         named(yesNoFinding("b", true), "B"), named(yesNoFinding("c", true), "C", u"Cord"_s)}),
              QStringList({"", "Clinical Rationale:", "  • A: Lateral\nroot.", "  • C: Cord"}));
}

TEST(BalanceFormTest, ListsBalancesContributionsAndEachRationaleOnce)
{
    // Three implications give this finding three lines under "Findings:", yet its rationale must
    // come out once. The oppositeSide rule sends Sensory to the left when the right is selected.
    const InteractiveFinding hip = named(sideSelectFinding("a", {implication("Motor"), implication("Sensory", 1, InteractiveSideRule::oppositeSide),
                                                                 implication("Tone")}),
                                         "Hip flexion", u"  L2 root.\n"_s);
    const InteractiveFinding knee = named(sideSelectFinding("b", {implication("Motor", 2)}), "Knee jerk");
    const InteractiveFinding ankle = named(sideSelectFinding("c", {implication("Motor")}), "Ankle", u" \n"_s);
    // Toe gets no selection below, so neither its rationale nor a balance line for Reflex may
    // appear.
    const InteractiveFinding toe = named(sideSelectFinding("d", {implication("Reflex")}), "Toe", u"Unanswered."_s);
    ViewModel model("Lower Limb", specOf({hip, knee, ankle, toe}));
    // Motor gets 1 from hip and 2 from knee on the right and 1 from ankle on the left. The heavier
    // side is named with its share of the sum, hence "R (3/4)".
    model.setSelections({{"a", R}, {"b", R}, {"c", L}});
    EXPECT_EQ(model.reviewText({.includeRationale = true}), lines({
                                                                "Lower Limb Assessment",
                                                                "",
                                                                "Motor: R (3/4)",
                                                                "Sensory: L (1/1)",
                                                                "Tone: R (1/1)",
                                                                "",
                                                                "Findings:",
                                                                "Hip flexion (R) → Motor: R",
                                                                "Hip flexion (R) → Sensory: L",
                                                                "Hip flexion (R) → Tone: R",
                                                                "Knee jerk (R) → Motor: R",
                                                                "Ankle (L) → Motor: L",
                                                                "",
                                                                "Clinical Rationale:",
                                                                "  • Hip flexion: L2 root.",
                                                            }));

    // This is a copy, so the change reaches the model only through updateSpec().
    InteractivePanelSpec withRationale = model.spec();
    withRationale.includeRationaleInReview = true;
    model.updateSpec(withRationale);
    EXPECT_EQ(model.reviewText(), model.reviewText({.includeRationale = true})) << "the sheet definition's switch applies";

    // Knee now puts 2 on the left, against 1 from hip and 1 from ankle on the right, so the line
    // reads "Balanced (2/4)". The findings keep the spec's order, whatever the order of the
    // selections.
    model.setSelections({{"b", L}, {"c", R}, {"a", R}});
    // Toe is answered by picking a side, so a graded count stored under its id must add nothing to
    // the text.
    model.setGradedCounts({{"d|L|t", 1}});
    EXPECT_EQ(model.reviewText({.includeRationale = false}), lines({
                                                                 "Lower Limb Assessment",
                                                                 "",
                                                                 "Motor: Balanced (2/4)",
                                                                 "Sensory: L (1/1)",
                                                                 "Tone: R (1/1)",
                                                                 "",
                                                                 "Findings:",
                                                                 "Hip flexion (R) → Motor: R",
                                                                 "Hip flexion (R) → Sensory: L",
                                                                 "Hip flexion (R) → Tone: R",
                                                                 "Knee jerk (L) → Motor: L",
                                                                 "Ankle (R) → Motor: R",
                                                             }));
}

// A yes/no finding counts as selected on the right whether the answer is yes or no, which is why
// "(R)" stands in all three lines. Gait's oppositeSide rule then moves its weight of 3 to the
// left.
TEST(BalanceFormTest, DisplayBarsAndNegativeWeightsPrintAsTheyAddUp)
{
    InteractivePanelSpec spec = specOf({named(yesNoFinding("a", std::nullopt, {implication("Motor", 3, InteractiveSideRule::oppositeSide)}), "Gait"),
                                        named(yesNoFinding("b", std::nullopt, {implication("Motor", -1)}), "Tremor"),
                                        named(yesNoFinding("c", std::nullopt, {implication("Tone", -2)}), "Clonus")});
    // A bar's label heads the balance line, while the lines under "Findings:" go on naming the
    // category. Clonus keeps its line there although its bar is not printed.
    spec.displayBars = QList<DisplayBarSpec>{{"Motor side", QStringList{"Motor"}}, {"Tone", QStringList{"Tone"}}};
    ViewModel model("Gait", spec);
    model.setYesNoAnswers({{"a", true}, {"b", false}, {"c", true}});
    // Left 3 against right −1 is a sum of 2; the tone bar's sum of −2 is not shown.
    EXPECT_EQ(model.reviewText(), lines({"Gait Assessment", "", "Motor side: L (3/2)", "", "Findings:", "Gait (R) → Motor: L",
                                         "Tremor (R) → Motor: R", "Clonus (R) → Tone: R"}));
}

TEST(ScoreFormTest, NothingAnsweredSaysSo)
{
    // Yes/no and numeric findings are in the spec but stay unanswered throughout, so whatever the
    // other two kinds are given, the text must not change.
    const InteractivePanelSpec spec = scoreForm({numericFinding("n", {}), yesNoFinding("y", true),
                                                 sideSelectFinding("s", {implication("A")}),
                                                 gradedFinding("g", {failureType("t", "T", 1)}, {implication("A")})});
    ViewModel model("Q", spec);
    EXPECT_EQ(model.reviewText(), lines({"Q Assessment", "", "No questions answered."}));
    model.setSelections({{"s", L}});
    model.setGradedCounts({{"g|L|t", 2}});
    EXPECT_EQ(model.reviewText(), lines({"Q Assessment", "", "No questions answered."}))
        << "side and graded answers take no part in the score form";
}

// The excluded answer still counts as an answer, so "No questions answered." does not appear. It
// adds no score line, though, and the empty score block leaves two blank lines in a row before
// "Interpretation:".
TEST(ScoreFormTest, AnExcludedYesNoAnswerStillGetsTheInterpretation)
{
    InteractiveFinding excluded = yesNoFinding("y", true);
    excluded.includeInOutput = false;
    excluded.isCritical = true;
    InteractivePanelSpec spec = scoreForm({excluded});
    spec.totalThresholds = {threshold(Op::greaterThanOrEqual, 0, "Low")};
    // The finding is critical and has its failing answer, yet the critical value is 0 because it
    // is excluded. With equalTo 0, counting it by mistake would lose the label.
    spec.criticalThresholds = {threshold(Op::equalTo, 0, "None critical")};
    ViewModel model("Q", spec);
    model.setYesNoAnswers({{"y", true}});
    EXPECT_EQ(model.reviewText(), lines({"Q Assessment", "", "", "Interpretation:", "  Low", "  Critical: None critical"}));
}

// A finding's maximum is the highest of its responses that reads as a whole number, and the maxima
// are added up. In the fourth row "+3" reads as 3, "normal" is skipped and -7 is lower, so the
// total is 5 + 3 = 8.
TEST(ScoreFormTest, GradeScoreShowsAMaximumOnlyWhenEveryNumericFindingHasOne)
{
    const QStringList zeroToFive = {"0", "1", "2", "3", "4", "5"};
    // In the last row nothing in the second list reads as a grade: a leading blank, a decimal, a
    // hexadecimal form, a number beyond 64 bits and a digit outside ASCII. One finding without a
    // maximum is enough to drop the "/" part.
    const struct {
        std::optional<QStringList> firstGrades;
        std::optional<QStringList> secondGrades;
        const char* gradeLine;
    } cases[] = {
        {std::nullopt, std::nullopt, "Grade Score: 6"},
        {zeroToFive, std::nullopt, "Grade Score: 6"},
        {zeroToFive, QStringList{}, "Grade Score: 6"},
        {zeroToFive, QStringList{"normal", "+3", "-7"}, "Grade Score: 6 / 8"},
        {zeroToFive, zeroToFive, "Grade Score: 6 / 10"},
        {zeroToFive, QStringList{" 4", "4.0", "0x9", "99999999999999999999", "٣"}, "Grade Score: 6"},
    };
    for (const auto& c : cases) {
        InteractiveFinding first = numericFinding("a", {});
        InteractiveFinding second = numericFinding("b", {});
        if (c.firstGrades)
            first.gradedResponses = gradedResponses(*c.firstGrades);
        if (c.secondGrades)
            second.gradedResponses = gradedResponses(*c.secondGrades);
        ViewModel model("Q", scoreForm({first, second}));
        model.setNumericAnswers({{"a", 4}, {"b", 2}});
        EXPECT_EQ(model.reviewText(), lines({"Q Assessment", "", QString::fromUtf8(c.gradeLine), "Graded: 2 / 2"}));
    }
}

// The score is the highest grade minus the answer, so 3 - 1 = 2. If no grade can be read, the
// highest counts as 0 and the score turns negative: 0 - 1.5 = -1.5, which is cut towards zero to
// -1. Without a list of grades the answer stands as it is.
TEST(ScoreFormTest, ReverseScoringCountsDownFromTheHighestGrade)
{
    const struct {
        std::optional<QStringList> grades;
        bool reverse;
        double answer;
        const char* gradeLine;
    } cases[] = {
        {QStringList{"0", "1", "2", "3"}, true, 1, "Grade Score: 2 / 3"},
        {QStringList{"a", "b"}, true, 1, "Grade Score: -1"},
        {QStringList{}, true, 1.5, "Grade Score: -1"},
        {std::nullopt, true, 1, "Grade Score: 1"},
        {QStringList{"0", "1", "2", "3"}, false, 1, "Grade Score: 1 / 3"},
    };
    for (const auto& c : cases) {
        InteractiveFinding finding = numericFinding("a", {});
        // Wrapping the list in std::optional gives both arms of the conditional a common type; a
        // bare list and std::nullopt have none.
        finding.gradedResponses = c.grades ? std::optional(gradedResponses(*c.grades)) : std::nullopt;
        finding.reverseScore = c.reverse;
        ViewModel model("Q", scoreForm({finding}));
        model.setNumericAnswers({{"a", c.answer}});
        EXPECT_EQ(model.reviewText(), lines({"Q Assessment", "", QString::fromUtf8(c.gradeLine), "Graded: 1 / 1"}));
    }
}

TEST(ScoreFormTest, ScoresAreTruncatedForTheTextButNotForTheThresholds)
{
    InteractivePanelSpec spec = scoreForm({named(numericFinding("n", {}), "Pain"), named(yesNoFinding("y", true), "Fever"),
                                           named(yesNoFinding("z", true), "Rash")});
    // The total thresholds look at the grade score before truncation and without the yes/no score.
    // 7.9 fails the 8 but passes the 7; the combined 8 would have given "Refer", and a truncated 7
    // would have given no label.
    spec.totalThresholds = {threshold(Op::greaterThanOrEqual, 8, "Refer"), threshold(Op::greaterThan, 7, "Raised")};
    ViewModel model("Q", spec);
    model.setNumericAnswers({{"n", 7.9}});
    model.setYesNoAnswers({{"y", true}, {"z", false}});
    EXPECT_EQ(model.reviewText(), lines({"Q Assessment", "", "Grade Score: 7", "Graded: 1 / 1", "Score: 1 / 2",
                                         "Combined Score: 8", "", "Interpretation:", "  Raised"}));
}

// Once there are category tallies, the text leaves out the interpretation along with the critical
// items. The critical threshold is set in both halves, but its label shows only in the second.
TEST(ScoreFormTest, TalliesTakeThePlaceOfTheCriticalItems)
{
    InteractiveFinding critical = named(yesNoFinding("y", std::nullopt), "Fall");
    critical.isCritical = true;
    critical.category = u"Safety"_s;
    InteractiveFinding criticalScore = named(numericFinding("n", {}), "Pain");
    criticalScore.isCritical = true;
    // The yes/no finding comes first in the spec, yet the critical items list the numeric one
    // first, so "Pain" stands above "Fall".
    InteractivePanelSpec spec = scoreForm({critical, criticalScore});
    spec.criticalThresholds = {threshold(Op::greaterThanOrEqual, 1, "Urgent")};
    spec.categoryThresholds = {categoryThreshold("Safety", Op::greaterThanOrEqual, 1, "Review")};
    ViewModel model("Q", spec);
    model.setYesNoAnswers({{"y", true}});
    // The half is cut off wherever it is printed: 2.5 shows as 2, and together with the yes/no
    // point 3.5 shows as 3.
    model.setNumericAnswers({{"n", 2.5}});
    EXPECT_EQ(model.reviewText(), lines({"Q Assessment", "", "Grade Score: 2", "Graded: 1 / 1", "Score: 1 / 1",
                                         "Combined Score: 3", "", "⚠️ Category Tallies:", "  Safety: 1/1 flagged — Review"}));

    spec.categoryThresholds.clear();
    critical.category.reset();
    // The spec holds its own copy of the finding, so resetting the local category has no effect
    // until the item is replaced.
    spec.items[0] = PanelItem{critical};
    model.updateSpec(spec);
    EXPECT_EQ(model.reviewText(), lines({"Q Assessment", "", "Grade Score: 2", "Graded: 1 / 1", "Score: 1 / 1",
                                         "Combined Score: 3", "", "Interpretation:", "  Critical: Urgent", "",
                                         "⚠️ Critical Items Flagged:", "  • Pain: 2", "  • Fall"}));
}

// The score is compared with 0 before it is truncated, so 0.4 is listed and then printed as "Pain:
// 0". NaN is greater than nothing and stays out.
TEST(ScoreFormTest, OnlyPositiveScoresOfCriticalNumericFindingsAreCriticalItems)
{
    const struct {
        double answer;
        bool listed;
    } cases[] = {{0, false}, {-2, false}, {0.4, true}, {std::numeric_limits<double>::quiet_NaN(), false}};
    for (const auto& c : cases) {
        InteractiveFinding finding = named(numericFinding("n", {}), "Pain");
        finding.isCritical = true;
        ViewModel model("Q", scoreForm({finding}));
        model.setNumericAnswers({{"n", c.answer}});
        EXPECT_EQ(model.reviewText().contains(u"⚠️ Critical Items Flagged:\n  • Pain: 0"_s), c.listed) << c.answer;
    }
}

// With no thresholds to give a label, the interpretation is taken from lines of the attribution
// that start with a bullet and contain a colon. They are trimmed but, unlike threshold labels, not
// indented.
TEST(ScoreFormTest, InterpretationFallsBackOnTheAttributionsLabelledBullets)
{
    InteractivePanelSpec spec = scoreForm({yesNoFinding("y", true)});
    // The text is split at U+2028, U+2029 and the vertical tab as well as at line feeds. "no
    // colon" lacks the colon and "last: line" the bullet, so both drop out; "•Note:see" shows that
    // no blank is needed after either sign.
    spec.attributionText = u"Scoring guide:\n\t• 0–3: normal \r\n  • 4+: refer\u2028• no colon\u2029 •Note:see\vlast: line"_s;
    ViewModel model("Q", spec);
    model.setYesNoAnswers({{"y", false}});
    EXPECT_EQ(model.reviewText(), lines({"Q Assessment", "", "Score: 0 / 1", "", "Interpretation:", "• 0–3: normal",
                                         "• 4+: refer", "•Note:see"}));
    spec.attributionText = u"No bullets: here"_s;
    model.updateSpec(spec);
    EXPECT_EQ(model.reviewText(), lines({"Q Assessment", "", "Score: 0 / 1"}));
}

TEST(ScoreFormTest, AWholeSheetWithEveryBlock)
{
    InteractiveFinding mood = named(numericFinding("mood", {}), "Low mood", u"Two weeks or more."_s);
    mood.gradedResponses = gradedResponses({"0", "1", "2", "3"});
    mood.isCritical = true;
    InteractiveFinding sleep = named(numericFinding("sleep", {}), "Sleep", u"  "_s);
    // Sleep is scored in reverse, 3 - 0.5 = 2.5. With mood's 3 that makes 5.5, printed as 5, and
    // the point for harm makes 6.5, printed as 6.
    sleep.gradedResponses = gradedResponses({"0", "1", "2", "3"});
    sleep.reverseScore = true;
    // Energy stays unanswered but still adds its 3 to the maximum of 9 and counts in "Graded: 2 /
    // 3".
    InteractiveFinding energy = named(numericFinding("energy", {}), "Energy");
    energy.gradedResponses = gradedResponses({"0", "1", "2", "3"});
    InteractiveFinding harm = named(yesNoFinding("harm", true), "Self-harm thoughts", u"Ask directly."_s);
    harm.isCritical = true;
    // The answer will be "no", which does not flag this finding, yet its rationale is printed: in
    // the score form being answered is enough.
    InteractiveFinding appetite = named(yesNoFinding("appetite", true), "Appetite change", u"Weight?"_s);
    // Although answered with yes, this finding must be missing from both the score of 1 / 2 and
    // the rationale.
    InteractiveFinding hidden = named(yesNoFinding("hidden", std::nullopt), "Hidden", u"Not shown."_s);
    hidden.includeInOutput = false;

    InteractivePanelSpec spec = scoreForm({mood, sleep, energy, harm, appetite, hidden});
    spec.reviewPrefix = u"Screening today:"_s;
    spec.attributionText = u"Adapted from a public screen."_s;
    spec.reviewSuffix = u"Discussed with patient."_s;
    spec.totalThresholds = {threshold(Op::greaterThanOrEqual, 5, "Moderate"), threshold(Op::greaterThanOrEqual, 10, "Severe")};
    spec.criticalThresholds = {threshold(Op::greaterThanOrEqual, 2, "Urgent review")};
    ViewModel model("Depression Screen", spec);
    model.setNumericAnswers({{"mood", 3}, {"sleep", 0.5}});
    model.setYesNoAnswers({{"harm", true}, {"appetite", false}, {"hidden", true}});

    EXPECT_EQ(model.reviewText({.includeDescription = true, .includeRationale = true, .includePrefix = true, .includeSuffix = true}),
              lines({
                  "Screening today:",
                  "",
                  "Depression Screen Assessment",
                  "",
                  "Adapted from a public screen.",
                  "",
                  "Grade Score: 5 / 9",
                  "Graded: 2 / 3",
                  "Score: 1 / 2",
                  "Combined Score: 6",
                  "",
                  "Interpretation:",
                  "  Moderate",
                  "  Critical: Urgent review",
                  "",
                  "⚠️ Critical Items Flagged:",
                  "  • Low mood: 3",
                  "  • Self-harm thoughts",
                  "",
                  "Clinical Rationale:",
                  "  • Low mood: Two weeks or more.",
                  "  • Self-harm thoughts: Ask directly.",
                  "  • Appetite change: Weight?",
                  "",
                  "Discussed with patient.",
              }));
}

} // namespace
