/*
 * Checks how answers become flags, contributions, balances and tallies, and how threshold labels
 * are picked. An answer may flag its finding; a flagged finding then contributes a weight to a
 * side for its implications, and the balances add these weights up. Tallies take another path:
 * they count flagged findings by the finding's own category, not by its implications. Answers are
 * keyed by finding id, graded counts by finding id, side and failure type joined with "|". Results
 * are worked out when asked for, so a test can change the answers or the spec of one model and ask
 * again.
 */
#include "FindingMaker.h"

#include "QtPrinting.h"
#include "interactive/InteractiveFindingsViewModel.h"
#include "interactive/ThresholdMatching.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

using ViewModel = InteractiveFindingsViewModel;
using Op = NumericOperator;

const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

// The parts of a contribution that do not change between two computations.
struct Scored {
    QString findingID;
    QString category;
    InteractiveSide selectedSide;
    // This is the side the weight counts for: the selected side itself, or the other one under the
    // oppositeSide rule.
    InteractiveSide side;
    qint64 weight;
    QString detail;
    bool operator==(const Scored& other) const = default;
};

// GoogleTest finds this overload through the namespace of Scored, so the two must stay together.
// Without it a failed comparison would show the bytes of the object instead of readable fields.
void PrintTo(const Scored& scored, std::ostream* out)
{
    *out << scored.findingID.toStdString() << " " << scored.category.toStdString() << " "
         << rawValue(scored.selectedSide).toStdString() << "→" << rawValue(scored.side).toStdString() << " "
         << scored.weight << " \"" << scored.detail.toStdString() << '"';
}

// Keeps the order of contributions(), so the expected lists below check the order as well as the
// content.
QList<Scored> scored(const ViewModel& model)
{
    QList<Scored> result;
    for (const auto& contribution : model.contributions()) {
        result.append({contribution.finding.id, contribution.category, contribution.selectedSide, contribution.side,
                       contribution.weight, contribution.detail});
    }
    return result;
}

const auto L = InteractiveSide::left;
const auto R = InteractiveSide::right;
const auto opposite = InteractiveSideRule::oppositeSide;

// With a single threshold and a single implication, a finding gives one contribution when the
// comparison holds and none otherwise, so isFlagged() and contributions() must agree in each row.
TEST(ThresholdTest, ComparesByIeeeRules)
{
    const struct {
        Op op;
        double answer;
        double value;
        bool holds;
    } cases[] = {
        {Op::equalTo, 3, 3, true},          {Op::equalTo, 3, 4, false},         {Op::equalTo, -0.0, 0, true},
        {Op::notEqualTo, 3, 4, true},       {Op::notEqualTo, 3, 3, false},      {Op::lessThan, 2, 3, true},
        {Op::lessThan, 3, 3, false},        {Op::lessThanOrEqual, 3, 3, true},  {Op::lessThanOrEqual, 4, 3, false},
        {Op::greaterThan, 4, 3, true},      {Op::greaterThan, 3, 3, false},     {Op::greaterThanOrEqual, 3, 3, true},
        {Op::greaterThanOrEqual, 2, 3, false}, {Op::greaterThan, inf, 1e308, true}, {Op::lessThan, -inf, -1e308, true},
        {Op::equalTo, inf, inf, true},
        // Not a number on either side: only "not equal" holds.
        {Op::equalTo, nan, nan, false},     {Op::notEqualTo, nan, nan, true},   {Op::notEqualTo, nan, 3, true},
        {Op::notEqualTo, 3, nan, true},     {Op::lessThan, nan, 3, false},      {Op::lessThanOrEqual, 3, nan, false},
        {Op::greaterThan, nan, -inf, false}, {Op::greaterThanOrEqual, inf, nan, false},
    };
    for (const auto& c : cases) {
        ViewModel model("T", specOf({numericFinding("n", {threshold(c.op, c.value)})}));
        model.setNumericAnswers({{"n", c.answer}});
        // Taken as a copy because constFirst() returns a reference, which must not outlive the
        // list it points into.
        const InteractiveFinding finding = model.spec().findings().constFirst();
        EXPECT_EQ(model.isFlagged(finding), c.holds)
            << rawValue(c.op).toStdString() << " answer " << c.answer << " value " << c.value;
        EXPECT_EQ(model.contributions().size(), c.holds ? 1 : 0);
    }
}

// The label comes from the holding threshold with the highest value, not from the first that holds
// in the list. For 5, "Mild" at 2 holds too but loses to "Severe", and "Severe too" has the same
// value but is listed later.
TEST(ThresholdTest, TheHighestHoldingValueWinsAndTiesGoToTheFirstListed)
{
    const QList<NumericThreshold> thresholds = {
        threshold(Op::greaterThanOrEqual, 2, "Mild"),   threshold(Op::greaterThanOrEqual, 5, "Severe"),
        threshold(Op::greaterThanOrEqual, 5, "Severe too"), threshold(Op::greaterThanOrEqual, 9, ""),
        threshold(Op::notEqualTo, nan, "Anything"),     threshold(Op::lessThan, 1, "None"),
    };
    const struct {
        double measured;
        std::optional<QString> label;
    } cases[] = {
        {0, u"None"_s}, {2, u"Mild"_s}, {4.9, u"Mild"_s}, {5, u"Severe"_s},
        // The unlabelled 9 holds but is passed over.
        {10, u"Severe"_s},
        // Only the threshold that holds for everything, ranked after every number, is left.
        {1, u"Anything"_s}, {nan, u"Anything"_s},
    };
    // An answer of 1 misses every numeric threshold here: it is below 2 and not less than 1. NaN
    // fails them as well, since only "not equal" is true for it.
    for (const auto& c : cases)
        EXPECT_EQ(bestMatchingLabel(thresholds, c.measured), c.label) << c.measured;
    EXPECT_EQ(bestMatchingLabel(QList<NumericThreshold>{}, 1), std::nullopt);

    // The unlabelled 9 comes first in the sorted list, so it is the label search that passes over
    // it and not the sort. Equal values must keep their listed order, or the tie between the two
    // labels at 5 would be left to chance.
    QStringList order;
    for (const NumericThreshold& sorted : sortNumericThresholdsDescending(thresholds))
        order << sorted.label;
    EXPECT_EQ(order, QStringList({"", "Severe", "Severe too", "Mild", "None", "Anything"}));
}

// NaN compares false with everything, so plain comparison gives it no place in a sort; here it has
// to come last. The sort takes no notice of the category, which is why B's 5 leads the list.
TEST(ThresholdTest, CategoryThresholdsSortTheSameWay)
{
    const QList<CategoryThreshold> thresholds = {
        categoryThreshold("A", Op::greaterThanOrEqual, nan, "nan"), categoryThreshold("A", Op::greaterThanOrEqual, 2, "two"),
        categoryThreshold("B", Op::greaterThanOrEqual, 5, "five"),  categoryThreshold("A", Op::greaterThanOrEqual, 2, "two again"),
        categoryThreshold("A", Op::greaterThanOrEqual, -0.0, "zero"),
    };
    QStringList order;
    for (const CategoryThreshold& sorted : sortCategoryThresholdsDescending(thresholds))
        order << sorted.label;
    EXPECT_EQ(order, QStringList({"five", "two", "two again", "zero", "nan"}));
    EXPECT_EQ(bestMatchingLabel(thresholds, "A", 7), u"two"_s) << "B's threshold is not A's";
    // Negative zero equals zero, so "at least -0.0" holds for 0. The threshold at NaN can never
    // hold with this operator.
    EXPECT_EQ(bestMatchingLabel(thresholds, "A", 0), u"zero"_s);
    EXPECT_EQ(bestMatchingLabel(thresholds, "C", 7), std::nullopt);
}

// Without a selection there is nothing to count. Once a side is picked, each implication gives its
// own contribution, and the text in brackets names the selected side while the end names the side
// that gets the weight.
TEST(ContributionTest, SideSelectCountsForTheSideTheRulePicks)
{
    ViewModel model("T", specOf({sideSelectFinding("hip", {implication("Motor", 2), implication("Sensory", 1, opposite)})}));
    EXPECT_TRUE(model.contributions().isEmpty());
    model.setSelections({{"hip", R}});
    EXPECT_EQ(scored(model), QList<Scored>({
                                 {"hip", "Motor", R, R, 2, "hip test (R) → Motor: right-sided involvement"},
                                 {"hip", "Sensory", R, L, 1, "hip test (R) → Sensory: left-sided involvement"},
                             }));
    // Picking the other side mirrors the result: the oppositeSide rule now sends Sensory to the
    // right.
    model.setSelections({{"hip", L}});
    EXPECT_EQ(scored(model)[1], (Scored{"hip", "Sensory", L, R, 1, "hip test (L) → Sensory: right-sided involvement"}));
}

// The weight is count times failure type weight times implication weight. Two failures of weight 2
// give 2 × 2 × 1 = 4 for Motor and 2 × 2 × 5 = 20 for Balance. The failure type's label is written
// in lower case, so "SWAY" becomes "sway".
TEST(ContributionTest, GradedCountsMultiplyTheWeightsSideBySide)
{
    const InteractiveFinding gait = gradedFinding(
        "gait", {failureType("w", "Weakness", 2), failureType("s", "SWAY", 3)}, {implication("Motor"), implication("Balance", 5, opposite)});
    ViewModel model("T", specOf({gait}));
    model.setGradedCounts({{"gait|L|w", 2}});
    EXPECT_EQ(scored(model), QList<Scored>({
                                 {"gait", "Motor", L, L, 4, "gait test (L): 2 weakness → Motor: left-sided involvement (×4)"},
                                 {"gait", "Balance", L, R, 20, "gait test (L): 2 weakness → Balance: right-sided involvement (×20)"},
                             }));

    // Left before right, failure types in order; counts below 1 count as none.
    model.setGradedCounts({{"gait|R|w", 1}, {"gait|L|s", 1}, {"gait|R|s", 0}, {"gait|L|w", -3}});
    // Only the texts are compared, as they already carry side, count and product: one sway of
    // weight 3 gives ×3 and ×15, one weakness of weight 2 gives ×2 and ×10.
    QStringList details;
    for (const Scored& each : scored(model))
        details << each.detail;
    EXPECT_EQ(details, QStringList({
                           "gait test (L): 1 sway → Motor: left-sided involvement (×3)",
                           "gait test (L): 1 sway → Balance: right-sided involvement (×15)",
                           "gait test (R): 1 weakness → Motor: right-sided involvement (×2)",
                           "gait test (R): 1 weakness → Balance: left-sided involvement (×10)",
                       }));
    EXPECT_TRUE(model.isFlagged(gait));
    // The new counts replace the old ones as a whole. If "gait|R|w" were kept from the call
    // before, the finding would still be flagged.
    model.setGradedCounts({{"gait|R|s", 0}, {"gait|L|x", 4}});
    EXPECT_FALSE(model.isFlagged(gait)) << "a count below 1 or of an unknown failure type flags nothing";
}

// With a failing answer set, only that answer flags the finding; without one, yes and no both do.
// An unanswered finding is not flagged in either case.
TEST(ContributionTest, YesNoCountsTheFailingAnswerOrAnyAnswerWithoutOne)
{
    const struct {
        std::optional<bool> failingAnswer;
        bool answer;
        std::optional<QString> detail;
    } cases[] = {
        {std::nullopt, true, u"c test: Yes → Resp"_s}, {std::nullopt, false, u"c test: No → Resp"_s},
        {true, true, u"c test: Yes → Resp"_s},         {true, false, std::nullopt},
        {false, false, u"c test: No → Resp"_s},        {false, true, std::nullopt},
    };
    for (const auto& c : cases) {
        ViewModel model("T", specOf({yesNoFinding("c", c.failingAnswer, {implication("Resp", 3, opposite)})}));
        EXPECT_FALSE(model.isFlagged(model.spec().findings()[0]));
        model.setYesNoAnswers({{"c", c.answer}});
        EXPECT_EQ(model.isFlagged(model.spec().findings()[0]), c.detail.has_value());
        // The selected side is the right for both answers, so the oppositeSide rule puts the
        // weight of 3 on the left.
        if (c.detail)
            EXPECT_EQ(scored(model), QList<Scored>({{"c", "Resp", R, L, 3, *c.detail}}));
        else
            EXPECT_TRUE(scored(model).isEmpty());
    }
}

// 2.25 and 0.25 are exact in binary, so they are true ties and go to the even digit. 2.35 is
// stored slightly above its decimal value and gives 2.4, while 0.35 is stored slightly below and
// gives 0.3.
TEST(ContributionTest, NumericAnswersAreWrittenAsCWritesOneDecimal)
{
    const struct {
        double answer;
        const char* written;
    } cases[] = {
        // Halves of the binary value go to even; Qt's own formatting would round 2.25 up.
        {2.25, "2.2"}, {0.25, "0.2"}, {2.35, "2.4"}, {0.35, "0.3"}, {0.05, "0.1"}, {7.95, "8.0"},
        {-0.04, "-0.0"}, {6, "6.0"}, {1e20, "100000000000000000000.0"}, {inf, "inf"}, {-inf, "-inf"},
        {nan, "nan"},
    };
    for (const auto& c : cases) {
        // "Not equal to 1" holds for every answer in the table, NaN included, so each row yields a
        // contribution whose text can be read.
        ViewModel model("T", specOf({numericFinding("n", {threshold(Op::notEqualTo, 1)})}));
        model.setNumericAnswers({{"n", c.answer}});
        // ASSERT leaves the test when there is no contribution, so the index below never reaches
        // into an empty list.
        ASSERT_EQ(model.contributions().size(), 1) << c.written;
        EXPECT_EQ(model.contributions()[0].detail, u"n test: "_s + QLatin1String(c.written) + u" → Screening"_s);
    }
}

// The two thresholds leave a gap between 1 and 5: 3 and 1.5 fall into it, while both limits
// themselves still flag. NaN satisfies neither.
TEST(ContributionTest, NumericFindingsFlagWhenAnyThresholdHolds)
{
    const InteractiveFinding pain = numericFinding("p", {threshold(Op::greaterThanOrEqual, 5), threshold(Op::lessThanOrEqual, 1)},
                                                   {implication("A"), implication("B", 2, opposite)});
    const InteractiveFinding open = numericFinding("o", {}, {implication("A")});
    ViewModel model("T", specOf({pain, open}));
    const struct {
        double answer;
        bool flagged;
    } cases[] = {{3, false}, {6, true}, {0, true}, {5, true}, {1, true}, {1.5, false}, {nan, false}};
    for (const auto& c : cases) {
        model.setNumericAnswers({{"p", c.answer}, {"o", c.answer}});
        EXPECT_EQ(model.isFlagged(pain), c.flagged) << c.answer;
        EXPECT_FALSE(model.isFlagged(open)) << "an empty threshold list never holds";
        // The number is 2 because of the two implications; one holding threshold is enough for
        // both.
        EXPECT_EQ(model.contributions().size(), c.flagged ? 2 : 0) << c.answer;
    }
    model.setNumericAnswers({{"p", 6}});
    // The answer of 6 appears in the text but does not multiply the weights, which stay at 1 and
    // 2.
    EXPECT_EQ(scored(model), QList<Scored>({{"p", "A", R, R, 1, "p test: 6.0 → A"}, {"p", "B", R, L, 2, "p test: 6.0 → B"}}));
}

// includeInOutput has no say in contributions: the excluded finding is scored like the other. The
// order is that of the spec, although the side was set before the yes/no answer.
TEST(ContributionTest, FindingsAreScoredInOrderWhetherIncludedOrNot)
{
    InteractiveFinding excluded = yesNoFinding("y", std::nullopt, {implication("A")});
    excluded.includeInOutput = false;
    InteractivePanelSpec spec = specOf({excluded, sideSelectFinding("s", {implication("B")})});
    // A heading between the two findings must be skipped without breaking the order.
    spec.items.insert(1, PanelItem{PanelItem::SectionHeading{"h", "Heading"}});
    ViewModel model("T", spec);
    model.setSelections({{"s", L}});
    model.setYesNoAnswers({{"y", false}});
    const auto contributions = model.contributions();
    ASSERT_EQ(contributions.size(), 2);
    EXPECT_EQ(contributions[0].finding, excluded);
    EXPECT_EQ(contributions[1].finding.id, "s");
    EXPECT_NE(contributions[0].id, contributions[1].id);
    EXPECT_NE(model.contributions()[0].id, contributions[0].id) << "every computation makes new ids";
}

// Without an order, or with an empty one, categories come as the implications first name them, and
// B is not repeated. An order that is given acts as a filter too: unlisted B is dropped, unknown Z
// is ignored, and a name listed twice is returned twice.
TEST(CategoriesTest, FollowTheCategoryOrderOrTheOrderOfAppearance)
{
    const InteractivePanelSpec base = specOf({
        sideSelectFinding("1", {implication("B"), implication("A")}),
        sideSelectFinding("2", {implication("C"), implication("B")}),
        sideSelectFinding("3", {}),
    });
    const struct {
        std::optional<QStringList> order;
        QStringList categories;
    } cases[] = {
        {std::nullopt, {"B", "A", "C"}},
        {QStringList{}, {"B", "A", "C"}},
        {QStringList{"C", "A"}, {"C", "A"}},
        {QStringList{"A", "Z", "A", "B"}, {"A", "A", "B"}},
        {QStringList{"Z"}, {}},
    };
    for (const auto& c : cases) {
        InteractivePanelSpec spec = base;
        spec.categoryOrder = c.order;
        EXPECT_EQ(ViewModel("T", spec).categories(), c.categories) << c.order.value_or(QStringList{"absent"}).join(',').toStdString();
    }
}

// Finding 1 goes to B alone, although it also implies A. A still gets a group, but an empty one,
// and a finding without implications goes to the group with the empty name at the end.
TEST(CategoriesTest, FindingsAreGroupedByTheirFirstImplication)
{
    const InteractiveFinding one = sideSelectFinding("1", {implication("B"), implication("A")});
    const InteractiveFinding two = sideSelectFinding("2", {implication("C")});
    const InteractiveFinding none = sideSelectFinding("3", {});
    const InteractiveFinding three = sideSelectFinding("4", {implication("B")});
    InteractivePanelSpec spec = specOf({one, two, none, three});
    EXPECT_EQ(ViewModel("T", spec).findingsByCategory(),
              QList<CategoryFindings>({{"B", {one, three}}, {"A", {}}, {"C", {two}}, {"", {none}}}));

    // C is left out of the order, so its finding joins the group without a heading.
    spec.categoryOrder = QStringList{"A", "B"};
    EXPECT_EQ(ViewModel("T", spec).findingsByCategory(),
              QList<CategoryFindings>({{"A", {}}, {"B", {one, three}}, {"", {two, none}}}));
    EXPECT_TRUE(ViewModel("T", {}).findingsByCategory().isEmpty());
}

// The numbers in a balance are the left sum, the right sum and the number of findings that have an
// implication in the bar's categories. Findings count there whether they are answered or not.
TEST(BalanceTest, SumsWeightsPerSideOverTheBarsCategories)
{
    // Excluded from the output, it still adds its 7 to Motor's left side and counts as one of
    // Motor's three findings.
    InteractiveFinding excluded = sideSelectFinding("x", {implication("Motor", 7)});
    excluded.includeInOutput = false;
    ViewModel model("T", specOf({
                             sideSelectFinding("a", {implication("Motor", 2), implication("Sensory", 1, opposite)}),
                             sideSelectFinding("b", {implication("Sensory", 3)}),
                             sideSelectFinding("c", {implication("Motor"), implication("Motor")}),
                             excluded,
                             yesNoFinding("d", std::nullopt, {implication("Other", 4, opposite)}),
                         }));
    model.setSelections({{"a", R}, {"b", L}, {"x", L}});
    model.setYesNoAnswers({{"d", true}});
    using Balance = ViewModel::CategoryBalance;
    // Motor gets 2 on the right from "a" and 7 on the left from "x"; "c" is unanswered and counts
    // once despite two Motor implications. Naming Motor twice as a source doubles nothing. Absent
    // sources mean all categories, 7 + 4 + 4 = 15 on the left, whereas an empty list means none.
    const struct {
        std::optional<QStringList> sources;
        Balance balance;
    } cases[] = {
        {QStringList{"Motor"}, {"bar", 7, 2, 3}},
        {QStringList{"Sensory"}, {"bar", 4, 0, 2}},
        {QStringList{"Motor", "Sensory", "Motor"}, {"bar", 11, 2, 4}},
        {QStringList{"Unknown"}, {"bar", 0, 0, 0}},
        {QStringList{"motor"}, {"bar", 0, 0, 0}},
        {QStringList{}, {"bar", 0, 0, 0}},
        {std::nullopt, {"bar", 15, 2, 5}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(model.balance("bar", c.sources), c.balance)
            << c.sources.value_or(QStringList{"absent"}).join(',').toStdString();
    }
    EXPECT_EQ(model.balances(), QList<Balance>({{"Motor", 7, 2, 3}, {"Sensory", 4, 0, 2}, {"Other", 4, 0, 1}}));
}

// An empty list of bars acts as if none were given, so the balances go by category.
TEST(BalanceTest, DisplayBarsReplaceThePerCategoryBalancesUnlessEmpty)
{
    InteractivePanelSpec spec = specOf({sideSelectFinding("a", {implication("Motor")}), sideSelectFinding("b", {implication("Gait")})});
    spec.displayBars = QList<DisplayBarSpec>{};
    ViewModel model("T", spec);
    model.setSelections({{"a", L}, {"b", R}});
    using Balance = ViewModel::CategoryBalance;
    EXPECT_EQ(model.balances(), QList<Balance>({{"Motor", 1, 0, 1}, {"Gait", 0, 1, 1}}));

    // Inside a bar, absent and empty sources differ: "Everything" takes in both findings, and
    // "Nothing" still gets its row, with zeros.
    spec.displayBars = QList<DisplayBarSpec>{{"Everything", std::nullopt}, {"Nothing", QStringList{}}, {"Walk", QStringList{"Gait"}}};
    model.updateSpec(spec);
    EXPECT_EQ(model.balances(), QList<Balance>({{"Everything", 1, 1, 2}, {"Nothing", 0, 0, 0}, {"Walk", 0, 1, 1}}));
    EXPECT_TRUE(ViewModel("T", {}).balances().isEmpty());
}

// Unlike contributions, tallies respect includeInOutput: "x" is answered but adds neither to A's
// count nor to its total. "none" is flagged and implies A, but has no category of its own, so A
// stays at 2 of 2.
TEST(TallyTest, CountsFlaggedFindingsOfTheirOwnCategory)
{
    auto inCategory = [](InteractiveFinding finding, const QString& category) {
        finding.category = category;
        return finding;
    };
    InteractiveFinding excluded = inCategory(yesNoFinding("x", std::nullopt), "A");
    excluded.includeInOutput = false;
    InteractivePanelSpec spec = specOf({
        inCategory(yesNoFinding("a1", true), "A"),
        inCategory(numericFinding("b1", {threshold(Op::greaterThan, 2)}), "B"),
        inCategory(yesNoFinding("a2", std::nullopt), "A"),
        yesNoFinding("none", std::nullopt, {implication("A")}),
        excluded,
        inCategory(sideSelectFinding("c1", {}), "C"),
    });
    // Each label is chosen by the number flagged. For A, 2 reaches all three of its thresholds,
    // and "All" wins as the first of the highest. B's matching threshold has an empty label, so
    // the tally has none.
    spec.categoryThresholds = {
        categoryThreshold("A", Op::greaterThanOrEqual, 1, "Some"),  categoryThreshold("A", Op::greaterThanOrEqual, 2, "All"),
        categoryThreshold("A", Op::greaterThanOrEqual, 2, "All again"), categoryThreshold("B", Op::greaterThanOrEqual, 0, ""),
        categoryThreshold("C", Op::equalTo, 0, "Clear"),
    };
    ViewModel model("T", spec);
    model.setYesNoAnswers({{"a1", true}, {"a2", false}, {"x", true}, {"none", true}});
    model.setNumericAnswers({{"b1", 3}});
    EXPECT_EQ(model.categoryThresholdResults(),
              QList<CategoryTally>({{"A", 2, 2, u"All"_s}, {"B", 1, 1, std::nullopt}, {"C", 0, 1, u"Clear"_s}}));

    // The order names only B (twice); the categories it leaves out follow in order of appearance.
    spec.categoryOrder = QStringList{"B", "Z", "B"};
    model.updateSpec(spec);
    QStringList order;
    for (const CategoryTally& tally : model.categoryThresholdResults())
        order << tally.category;
    EXPECT_EQ(order, QStringList({"B", "B", "A", "C"}));
    EXPECT_EQ(model.categories(), QStringList()) << "the order names no category of an implication";
    EXPECT_TRUE(ViewModel("T", specOf({yesNoFinding("a", true)})).categoryThresholdResults().isEmpty());
}

} // namespace
