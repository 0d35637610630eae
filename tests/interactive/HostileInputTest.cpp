/*
 * Feeds the clamped arithmetic and the findings view model with values at and beyond their limits:
 * huge counts, NaN, infinities, negative weights, repeated ids and blank categories. The first
 * tests pin down the arithmetic alone, and the later ones follow the same limits through
 * contributions, balances, threshold results and the review text. A view model test builds a spec,
 * sets answers keyed by finding id and then reads the results.
 */
#include "FindingMaker.h"

#include "QtPrinting.h"
#include "interactive/ClampedArithmetic.h"
#include "interactive/ClampedSum.h"
#include "interactive/InteractiveFindingsViewModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

using ViewModel = InteractiveFindingsViewModel;
using Op = NumericOperator;

// The range is lopsided: `largest` is 2^63 - 1 and `smallest` is -2^63, so negating `smallest`
// does not fit and has to stop at `largest`.
constexpr qint64 largest = std::numeric_limits<qint64>::max();
constexpr qint64 smallest = std::numeric_limits<qint64>::min();
// NaN is unequal to everything, itself included, and each ordering comparison with it is false.
const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

const auto L = InteractiveSide::left;
const auto R = InteractiveSide::right;

TEST(ClampedArithmeticTest, ProductsStopAtTheLimitOnTheSideOfTheirSign)
{
    // Twice 2^62 is 2^63, one more than `largest`, while its negative is exactly `smallest`. So
    // {1, 2, 2^62} has to stop and {-1, 2, 2^62} fits. 2 × 2 × 2^62 is 2^64, whose low 64 bits are
    // all 0, so a product that wrapped would read as 0.
    const qint64 twoTo62 = qint64(1) << 62;
    const struct {
        qint64 a, b, c, product;
    } cases[] = {
        {2, 3, 4, 24},
        {-1, 5, 1, -5},
        {2, 2, twoTo62, largest},
        {-2, 2, twoTo62, smallest},
        {1, 2, twoTo62, largest},
        {-1, 2, twoTo62, smallest},
        {-1, 1, twoTo62 * -2, largest},
        {1, 1, smallest, smallest},
        {-1, smallest, 1, largest},
        {largest, largest, largest, largest},
        {smallest, smallest, smallest, smallest},
        {smallest, smallest, 1, largest},
        {0, largest, largest, 0},
        {largest, 0, smallest, 0},
    };
    // The sign comes from all three factors: `smallest` three times stays negative, twice with a 1
    // turns positive. A factor of 0 gives 0 however large the others are, also when the two before
    // it have already passed the limit.
    for (const auto& c : cases)
        EXPECT_EQ(clampedProduct(c.a, c.b, c.c), c.product) << c.a << " × " << c.b << " × " << c.c;
}

TEST(ClampedArithmeticTest, SumsAreExactUntilTheyAreRead)
{
    ClampedSum sum;
    sum.add(largest);
    sum.add(largest);
    EXPECT_EQ(sum.clamped(), largest);
    // The sum stood at twice `largest` and is now `largest` again. A sum that was cut off at each
    // step would read 0 here.
    sum.add(-largest);
    EXPECT_EQ(sum.clamped(), largest) << "what passed the limit comes back exactly";
    sum.add(-largest);
    sum.add(smallest);
    // The sum was back at 0, so with `smallest` and -1 it is now one below the limit. That one is
    // remembered: adding 1 only brings it to `smallest`, and the second 1 is the first to show in
    // the reading.
    sum.add(-1);
    EXPECT_EQ(sum.clamped(), smallest);
    ClampedSum other;
    other.add(1);
    sum.add(other);
    EXPECT_EQ(sum.clamped(), smallest);
    sum.add(other);
    EXPECT_EQ(sum.clamped(), smallest + 1);
}

TEST(ClampedArithmeticTest, TruncationStopsAtTheLimitsAndTakesNaNAsZero)
{
    // 9223372036854774784 is 2^63 - 1024, the largest double below 2^63, and must come through
    // exactly. The next double is 2^63 itself, which no longer fits, while -2^63 does. Converting
    // a double outside the range, or NaN, with a plain cast is undefined in C++, so these values
    // have to be caught before the cast.
    const struct {
        double value;
        qint64 integer;
    } cases[] = {
        {7.9, 7}, {-7.9, -7}, {-0.5, 0}, {0, 0}, {9223372036854774784.0, 9223372036854774784},
        {9223372036854775808.0, largest}, {1e300, largest}, {inf, largest},
        {-9223372036854775808.0, smallest}, {-1e300, smallest}, {-inf, smallest}, {nan, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(truncatedToInteger(c.value), c.integer) << c.value;
}

TEST(HostileInputTest, DuplicateFindingIdsShareTheirAnswer)
{
    InteractiveFinding first = sideSelectFinding("same", {implication("Motor")});
    first.testName = u"First"_s;
    first.clinicalRationale = u"One."_s;
    InteractiveFinding second = sideSelectFinding("same", {implication("Motor", 2)});
    second.testName = u"Second"_s;
    second.clinicalRationale = u"Two."_s;
    ViewModel model("Dup", specOf({first, second}));
    // One answer under the shared id reaches both findings: their weights 1 and 2 add up to 3 on
    // the left, and both have a line in the review.
    model.setSelections({{"same", L}});
    EXPECT_EQ(model.balances(), QList<ViewModel::CategoryBalance>({{"Motor", 3, 0, 2}}));
    // The rationale block lists a finding id once, at its first contribution.
    EXPECT_EQ(model.reviewText({.includeRationale = true}),
              QStringList({"Dup Assessment", "", "Motor: L (3/3)", "", "Findings:", "First (L) → Motor: L",
                           "Second (L) → Motor: L", "", "Clinical Rationale:", "  • First: One."})
                  .join(u'\n'));
}

TEST(HostileInputTest, AnImplicationWithoutCategoryIsTheEmptyCategory)
{
    const InteractiveFinding nameless = sideSelectFinding("a", {implication(""), implication("Motor")});
    // This finding is answered below but has no implication, so it adds no category, no balance
    // and no line to the review.
    const InteractiveFinding bare = sideSelectFinding("b", {});
    ViewModel model("Blank", specOf({nameless, bare}));
    model.setSelections({{"a", R}, {"b", R}});
    EXPECT_EQ(model.categories(), QStringList({"", "Motor"}));
    // The empty category has a heading of its own, beside the group of findings without one.
    EXPECT_EQ(model.findingsByCategory(), QList<CategoryFindings>({{"", {nameless}}, {"Motor", {}}, {"", {bare}}}));
    EXPECT_EQ(model.reviewText(),
              QStringList({"Blank Assessment", "", ": R (1/1)", "Motor: R (1/1)", "", "Findings:", "a test (R) → : R",
                           "a test (R) → Motor: R"})
                  .join(u'\n'));
}

TEST(HostileInputTest, WeightsOfZeroAndBelowAddUpAsTheyAre)
{
    ViewModel model("W", specOf({sideSelectFinding("a", {implication("Motor", 0), implication("Tone", -1)})}));
    model.setSelections({{"a", L}});
    // A weight of 0 or -1 still makes a contribution, which the review lists. Neither balance has
    // a side above 0, and the review says "No findings selected." where the category lines would
    // be.
    const auto contributions = model.contributions();
    ASSERT_EQ(contributions.size(), 2);
    EXPECT_EQ(contributions[0].weight, 0);
    EXPECT_EQ(contributions[1].weight, -1);
    EXPECT_EQ(model.balances(), QList<ViewModel::CategoryBalance>({{"Motor", 0, 0, 1}, {"Tone", -1, 0, 1}}));
    EXPECT_EQ(model.reviewText(),
              QStringList({"W Assessment", "", "No findings selected.", "", "Findings:", "a test (L) → Motor: L",
                           "a test (L) → Tone: L"})
                  .join(u'\n'));

    // Graded weights of 0 and −1 multiply like any other.
    ViewModel graded("W", specOf({gradedFinding("g", {failureType("t", "Tilt", -1)}, {implication("Motor", -3)})}));
    // The key is finding id, side and failure type id. The contribution is count times type weight
    // times implication weight: 5 × -1 × -3 = 15, so two negative weights give a positive one.
    graded.setGradedCounts({{"g|R|t", 5}});
    EXPECT_EQ(graded.contributions()[0].detail, "g test (R): 5 tilt → Motor: right-sided involvement (×15)");
}

TEST(HostileInputTest, NaNThresholdsHoldOnlyAsNotEqual)
{
    InteractiveFinding finding = numericFinding("n", {threshold(Op::greaterThanOrEqual, nan), threshold(Op::equalTo, nan)});
    finding.category = u"Pain"_s;
    InteractivePanelSpec spec = specOf({finding});
    spec.categoryThresholds = {categoryThreshold("Pain", Op::greaterThanOrEqual, nan, "Never"),
                               categoryThreshold("Pain", Op::notEqualTo, nan, "Always"),
                               categoryThreshold("Pain", Op::greaterThanOrEqual, 0, "Counted")};
    ViewModel model("N", spec);
    model.setNumericAnswers({{"n", 5}});
    // With the answer 5 both 5 >= NaN and 5 == NaN are false, so the finding counts as unflagged
    // and the category tally is 0 of 1. "Counted" is reported because 0 >= 0 holds.
    EXPECT_FALSE(model.isFlagged(finding));
    EXPECT_EQ(model.categoryThresholdResults(), QList<CategoryTally>({{"Pain", 0, 1, u"Counted"_s}}));

    // The spec holds a copy of the finding, so the changed one has to be put into the items again
    // before the model sees it.
    std::get<InteractiveFindingInput::Numeric>(finding.input.answer).thresholds.append(threshold(Op::notEqualTo, nan));
    spec.items = {PanelItem{finding}};
    // "Counted" goes, because 1 >= 0 would hold as well and hide whether the NaN inequality does.
    spec.categoryThresholds.removeLast();
    model.updateSpec(spec);
    // The answer 5 was not set again: it outlives `updateSpec`, and 5 != NaN flags the finding.
    EXPECT_TRUE(model.isFlagged(finding));
    EXPECT_EQ(model.categoryThresholdResults(), QList<CategoryTally>({{"Pain", 1, 1, u"Always"_s}}));
}

TEST(HostileInputTest, HugeCountsAndWeightsStopAtTheLimits)
{
    const qint64 twoTo62 = qint64(1) << 62;
    const InteractiveFinding strong = gradedFinding("g", {failureType("t", "Tremor", 2)}, {implication("Motor", 2)});
    const InteractiveFinding weak = gradedFinding("h", {failureType("t", "Tremor", 1)}, {implication("Motor", -2)});
    ViewModel model("Big", specOf({strong, weak}));
    // Each side of "g" comes to 2^62 × 2 × 2 = 2^64 and stops at `largest`. The equal sides then
    // read as balanced.
    model.setGradedCounts({{"g|L|t", twoTo62}, {"g|R|t", twoTo62}});
    const auto contributions = model.contributions();
    ASSERT_EQ(contributions.size(), 2);
    EXPECT_EQ(contributions[0].weight, largest);
    EXPECT_EQ(contributions[0].detail,
              "g test (L): 4611686018427387904 tremor → Motor: left-sided involvement (×9223372036854775807)");
    EXPECT_EQ(model.balances(), QList<ViewModel::CategoryBalance>({{"Motor", largest, largest, 2}}));
    EXPECT_EQ(model.reviewText(),
              QStringList({"Big Assessment", "", "Motor: Balanced (9223372036854775807/9223372036854775807)", "",
                           "Findings:", "g test (L) → Motor: L", "g test (R) → Motor: R"})
                  .join(u'\n'));

    // A negative weight as large takes the left sum back down exactly.
    model.setGradedCounts({{"g|L|t", twoTo62}, {"h|L|t", twoTo62}, {"h|R|t", largest}});
    // On the left "g" gives `largest` and "h" gives 2^62 × -2 = `smallest`, which add up to -1. On
    // the right `largest` × -2 stops at `smallest`. The last number is 2 as before, although "h"
    // had no counts then and three counts are set now.
    EXPECT_EQ(model.balances(), QList<ViewModel::CategoryBalance>({{"Motor", -1, smallest, 2}}));
}

TEST(HostileInputTest, ScoresBeyondTheIntegersAreWrittenAtTheLimits)
{
    const struct {
        double first;
        double second;
        const char* gradeLine;
        const char* combinedLine;
    } cases[] = {
        {1e300, 0, "Grade Score: 9223372036854775807", "Combined Score: 9223372036854775807"},
        {-inf, 0, "Grade Score: -9223372036854775808", "Combined Score: -9223372036854775807"},
        {inf, -inf, "Grade Score: 0", "Combined Score: 1"},
        {nan, 2, "Grade Score: 0", "Combined Score: 1"},
    };
    // The grade score is the sum of both numbers, cut to an integer, and the combined score is one
    // more. At `largest` the extra 1 is lost to the limit; at `smallest` it shows as ...807 in
    // place of ...808. Infinity plus minus infinity is NaN, which is written as 0 and gives 1
    // combined.
    for (const auto& c : cases) {
        InteractiveFinding first = numericFinding("a", {});
        first.isCritical = true;
        InteractivePanelSpec spec = specOf({first, numericFinding("b", {}), yesNoFinding("y", std::nullopt)});
        // With the visual summary off the review has score lines, which the balance form in the
        // other tests lacks.
        spec.displayVisualSummary = false;
        spec.totalThresholds = {threshold(Op::notEqualTo, 0, "Not zero")};
        ViewModel model("S", spec);
        model.setNumericAnswers({{"a", c.first}, {"b", c.second}});
        model.setYesNoAnswers({{"y", true}});
        const QStringList text = model.reviewText().split(u'\n');
        ASSERT_GE(text.size(), 6);
        EXPECT_EQ(text[2], QString::fromUtf8(c.gradeLine));
        EXPECT_EQ(text[5], QString::fromUtf8(c.combinedLine));
        // The two NaN rows decide this: their written score is 0, so a test of the cut integer
        // would leave "Not zero" out.
        EXPECT_EQ(text.contains(u"  Not zero"_s), true) << "the sum is tested as a double, NaN and infinities included";
    }
}

TEST(HostileInputTest, TenThousandFindingsAreScoredInOneWalkPerResult)
{
    // Each finding names a category of its own and the shared "All". With 10001 categories, going
    // through the findings again for each one would take about 100 million steps.
    QList<InteractiveFinding> findings;
    QHash<QString, InteractiveSide> selections;
    for (int index = 0; index < 10000; ++index) {
        const QString id = QString::number(index);
        InteractiveFinding finding = sideSelectFinding(id, {implication(u"C"_s + id), implication(u"All"_s)});
        finding.category = u"C"_s + id;
        findings.append(finding);
        selections.insert(id, index % 2 ? L : R);
    }
    ViewModel model("Many", specOf(findings));
    model.setSelections(selections);
    const auto balances = model.balances();
    ASSERT_EQ(balances.size(), 10001);
    // Categories stand in the order of their first use: C0, All, C1 and so on, which puts "All" at
    // 1 and "C9999" at the end. Even indexes are right and odd ones left, so "All" has 5000 on
    // each side and the last finding counts left.
    EXPECT_EQ(balances[1], (ViewModel::CategoryBalance{"All", 5000, 5000, 10000}));
    EXPECT_EQ(balances[10000], (ViewModel::CategoryBalance{"C9999", 1, 0, 1}));
    // One result for each finding's own `category`; "All" occurs only in implications and gets
    // none.
    EXPECT_EQ(model.categoryThresholdResults().size(), 10000);
    EXPECT_TRUE(model.reviewText().endsWith(u"9999 test (L) → All: L"_s));
}

} // namespace
