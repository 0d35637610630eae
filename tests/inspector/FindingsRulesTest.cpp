/*
 * Checks the rules behind the findings list without showing a window: moving and replacing items,
 * counting findings, summarising implications, collecting categories, deciding what can be scored
 * and proposing the next threshold value. The functions are called directly on small lists of
 * items, mostly as tables of inputs with their expected results. The tables pin edge cases such as
 * missing ids, empty lists and numbers beyond the whole-number range.
 */
#include "SectionFixture.h"

#include "QtPrinting.h"
#include "inspector/FindingsQueries.h"
#include "inspector/ItemListEdits.h"
#include "inspector/ThresholdValues.h"

#include <cmath>
#include <limits>

namespace {

// One item of each kind, with ids equal to their starting positions, so an order such as 2, 3, 1,
// 4 reads as a move.
QList<PanelItem> fourItems()
{
    return {PanelItem{yesNoFinding("1", true)}, headingItem("2"), breakItem("3"), imageItem("4")};
}

TEST(ItemListEditsTest, MovesTheDraggedItemOntoTheTargetsPlace)
{
    // The dragged item is taken out and put in at the index its target had: 1 onto 4 goes to index
    // 3 and ends last, 4 onto 1 goes to index 0 and ends first. Dropping an item on itself, having
    // no dragged id, or naming an id that is not in the list returns false and leaves the order
    // alone.
    const struct {
        std::optional<QString> dragged;
        QString target;
        bool moved;
        QStringList order;
    } cases[] = {
        {"1", "3", true, {"2", "3", "1", "4"}},
        {"4", "2", true, {"1", "4", "2", "3"}},
        {"2", "3", true, {"1", "3", "2", "4"}},
        {"3", "2", true, {"1", "3", "2", "4"}},
        {"1", "4", true, {"2", "3", "4", "1"}},
        {"4", "1", true, {"4", "1", "2", "3"}},
        {"2", "2", false, {"1", "2", "3", "4"}},
        {std::nullopt, "2", false, {"1", "2", "3", "4"}},
        {"gone", "2", false, {"1", "2", "3", "4"}},
        {"2", "gone", false, {"1", "2", "3", "4"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.dragged.value_or("none") + " onto " + c.target).toStdString());
        QList<PanelItem> items = fourItems();
        EXPECT_EQ(ItemListEdits::moveItem(items, c.dragged, c.target), c.moved);
        EXPECT_EQ(itemIDs(items), c.order);
    }
    QList<PanelItem> none;
    EXPECT_FALSE(ItemListEdits::moveItem(none, QString("1"), "2"));
}

TEST(ItemListEditsTest, ReplacesOnlyTheFirstItemWithTheIdInItsPlace)
{
    // The id "a" occurs twice; the first match is replaced, so "Two" stays. An unknown id returns
    // false and adds nothing.
    QList<PanelItem> items = {headingItem("a", "One"), headingItem("b"), headingItem("a", "Two")};
    EXPECT_TRUE(ItemListEdits::replaceItem(items, "a", headingItem("a", "New")));
    EXPECT_EQ(items, (QList<PanelItem>{headingItem("a", "New"), headingItem("b"), headingItem("a", "Two")}));
    EXPECT_FALSE(ItemListEdits::replaceItem(items, "gone", headingItem("gone")));
    EXPECT_EQ(items.size(), 3);
}

TEST(FindingsQueriesTest, CountsOnlyFindingsAndSaysSUnlessThereIsOne)
{
    // Zero takes the plural, and three headings still count as zero findings.
    const struct {
        QList<PanelItem> items;
        QString text;
    } cases[] = {
        {{}, "0 findings"},
        {{headingItem("h1"), headingItem("h2"), headingItem("h3")}, "0 findings"},
        {{PanelItem{yesNoFinding("a", true)}, breakItem("b"), imageItem("i")}, "1 finding"},
        {{PanelItem{yesNoFinding("a", true)}, PanelItem{yesNoFinding("b", true)}}, "2 findings"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindingsQueries::countText(FindingsQueries::findingCount(c.items), "finding"), c.text);
    EXPECT_EQ(FindingsQueries::countText(1, "item"), "1 item");
}

TEST(FindingsQueriesTest, SummarisesImplicationsWithTheirSideRule)
{
    InteractiveFinding finding = yesNoFinding("a", true, {});
    EXPECT_EQ(FindingsQueries::implicationSummary(finding), "");
    finding.implications = {implication("Gait", 3), implication("Balance", 1, InteractiveSideRule::oppositeSide),
                            implication("", 1)};
    // An empty category is kept, which is why two spaces stand before the last "(ipsi)"; the
    // weight of 3 does not show.
    EXPECT_EQ(FindingsQueries::implicationSummary(finding), "Gait (ipsi), Balance (contra),  (ipsi)");
}

TEST(FindingsQueriesTest, OffersEachCategoryOnceWhereItIsFirstUsed)
{
    InteractivePanelSpec spec = specOf({
        yesNoFinding("a", true, {implication("Vestibular"), implication("Gait")}),
        sideSelectFinding("b", {implication("Cerebellar"), implication("Vestibular")}),
        numericFinding("c", {}, {implication("gait"), implication("Vestibular"), implication("")}),
    });
    spec.items.insert(1, headingItem("h"));
    // Vestibular is used three times and listed at its first use. "gait" stays apart from "Gait"
    // because case matters, and the empty name is kept as a category.
    EXPECT_EQ(FindingsQueries::categoriesInUse(spec),
              (QStringList{"Vestibular", "Gait", "Cerebellar", "gait", ""}));
    EXPECT_TRUE(FindingsQueries::categoriesInUse(specWithItems({headingItem("h")})).isEmpty());
}

TEST(FindingsQueriesTest, OnlyYesNoAndNumericFindingsCanBeScored)
{
    // Left out of the output, yet it still makes its panel scorable in the last case.
    InteractiveFinding excluded = yesNoFinding("x", true);
    excluded.includeInOutput = false;
    const struct {
        const char* name;
        InteractivePanelSpec spec;
        bool scorable;
    } cases[] = {
        {"empty", InteractivePanelSpec(), false},
        {"rows without findings", specWithItems({headingItem("h"), breakItem("b"), imageItem("i")}), false},
        {"side answers only",
         specOf({sideSelectFinding("s", {}), gradedFinding("g", {failureType("f", "Fall", 1)}, {})}), false},
        {"a numeric one", specOf({sideSelectFinding("s", {}), numericFinding("n", {})}), true},
        {"a yes/no one left out of the output", specOf({excluded}), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FindingsQueries::hasScorableFindings(c.spec), c.scorable);
    }
}

TEST(ThresholdValuesTest, TheNextTotalIsOneAboveTheLargestWholeValue)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double infinity = std::numeric_limits<double>::infinity();
    // Fractions are cut toward zero before 1 is added: 9.7 gives 9 + 1 = 10 and -2.5 gives -2 + 1
    // = -1. Negative results show that the search for the largest does not start from 0. A NaN
    // alone gives 1 like an empty list, and infinity or 1e300 stops at the largest signed 64-bit
    // value.
    const struct {
        QList<double> values;
        double next;
    } cases[] = {
        {{}, 1},
        {{3, 7}, 8},
        {{4, 9.7}, 10},
        {{200}, 201},
        {{9.7, 4}, 10},
        {{-2.5}, -1},
        {{-7, -3}, -2},
        {{nan}, 1},
        {{-infinity, 2}, 3},
        {{infinity}, 9223372036854775807.0},
        {{1e300, 5}, 9223372036854775807.0},
    };
    for (const auto& c : cases) {
        QList<NumericThreshold> totals;
        for (double value : c.values)
            totals << threshold(NumericOperator::greaterThanOrEqual, value);
        EXPECT_EQ(ThresholdValues::nextTotalValue(totals), c.next) << "after " << c.values.size() << " values";
    }
}

} // namespace
