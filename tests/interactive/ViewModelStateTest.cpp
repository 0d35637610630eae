/*
 * Checks how the view model of an interactive panel holds its answers and its sheet definition,
 * and how changes to them get out. The tests set answers or specs, then read the getters, the
 * order of the emitted signals and the calls to the single spec callback. Two entry points for a
 * spec are told apart: updateSpec publishes and hands out whatever it is given, while
 * adoptStoredSpec first compares. StoreRoundTrip joins the two into a loop, callback to store and
 * back into the model, which has to come to rest after one write.
 */
#include "FindingMaker.h"

#include "QtPrinting.h"
#include "interactive/InteractiveFindingsViewModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

using ViewModel = InteractiveFindingsViewModel;

// Unequal to every number, itself included, so a spec that holds it tests whether a comparison
// looks at threshold values in a special way.
const double nan = std::numeric_limits<double>::quiet_NaN();

// Records the published changes of a view model by name, in order.
class ChangeLog {
public:
    // The connections name no receiver object and last until the model dies, while the lambdas
    // write into this log. Declare the log after the model and emit nothing once the log is gone.
    explicit ChangeLog(ViewModel& model)
    {
        QObject::connect(&model, &ViewModel::specChanged, [this] { names << u"spec"_s; });
        QObject::connect(&model, &ViewModel::selectionsChanged, [this] { names << u"selections"_s; });
        QObject::connect(&model, &ViewModel::gradedCountsChanged, [this] { names << u"gradedCounts"_s; });
        QObject::connect(&model, &ViewModel::yesNoAnswersChanged, [this] { names << u"yesNoAnswers"_s; });
        QObject::connect(&model, &ViewModel::numericAnswersChanged, [this] { names << u"numericAnswers"_s; });
    }
    QStringList names;
};

// A copy that shares no list with the original, as a sheet definition read back from the panels
// file would be. Lists that share their data compare equal without looking at their elements.
InteractivePanelSpec unshared(const InteractivePanelSpec& spec)
{
    // Building from an iterator range allocates a new list, where plain assignment would share the
    // data. The decay strips const and the reference from the deduced type so that it can be
    // constructed.
    const auto fresh = [](const auto& list) { return std::decay_t<decltype(list)>(list.begin(), list.end()); };
    InteractivePanelSpec copy = spec;
    copy.criticalThresholds = fresh(spec.criticalThresholds);
    copy.totalThresholds = fresh(spec.totalThresholds);
    copy.categoryThresholds = fresh(spec.categoryThresholds);
    copy.items.clear();
    for (PanelItem item : spec.items) {
        auto* finding = std::get_if<InteractiveFinding>(&item.row);
        // Both get_if calls give null for another alternative, so a row that is no finding, or a
        // finding with another kind of answer, is copied as it stands.
        auto* numeric = finding ? std::get_if<InteractiveFindingInput::Numeric>(&finding->input.answer) : nullptr;
        if (numeric)
            numeric->thresholds = fresh(numeric->thresholds);
        copy.items.append(item);
    }
    return copy;
}

// Stands in for the panel store and the panel view around it: every update is stored as the
// file would give it back, and the stored copy is pushed back at once, as the store's change
// notification does.
class StoreRoundTrip {
public:
    explicit StoreRoundTrip(ViewModel& model) : m_model(model)
    {
        model.setOnSpecChanged([this](const InteractivePanelSpec& spec) {
            ++writes;
            // The count goes up before this guard, so an endless loop unwinds with writes at 11
            // and the expected 1 fails instead of the stack overflowing.
            if (writes > 10)
                return; // a loop that does not end would otherwise never return
            // The argument refers to the model's own spec, so the model is given the separate
            // stored copy. This call runs nested inside the model's update.
            stored = unshared(spec);
            m_model.adoptStoredSpec(stored);
        });
    }
    InteractivePanelSpec stored;
    int writes = 0;

private:
    ViewModel& m_model;
};

// Every call builds the lists anew, so comparing a model's spec with a second call compares
// elements. Other tests change totalThresholds[0] and need that entry to exist.
InteractivePanelSpec kneeSpec()
{
    InteractivePanelSpec spec = specOf({yesNoFinding("a", true), numericFinding("n", {threshold(NumericOperator::greaterThan, 3)})});
    spec.totalThresholds = {threshold(NumericOperator::greaterThanOrEqual, 2, "High")};
    return spec;
}

TEST(ViewModelStateTest, StartsAndResetsWithoutAnswers)
{
    ViewModel model("Knee", kneeSpec());
    EXPECT_EQ(model.panelTitle(), "Knee");
    EXPECT_FALSE(model.hasAnswers());
    EXPECT_EQ(model.gradedCount("a", InteractiveSide::left, "t"), 0);

    // Each kind of answer must count by itself, even when its value is false or 0 and no finding
    // in the spec has the id x.
    const std::function<void()> oneAnswerEach[] = {
        [&] { model.setSelections({{"x", InteractiveSide::left}}); },
        [&] { model.setGradedCounts({{"x|L|t", 1}}); },
        [&] { model.setYesNoAnswers({{"x", false}}); },
        [&] { model.setNumericAnswers({{"x", 0}}); },
    };
    int calls = 0;
    model.setOnSpecChanged([&](const InteractivePanelSpec&) { ++calls; });
    for (const auto& answer : oneAnswerEach) {
        answer();
        EXPECT_TRUE(model.hasAnswers());
        model.reset();
        EXPECT_FALSE(model.hasAnswers());
    }

    model.setGradedCounts({{"a|L|t", 4}});
    // Attached after the graded count is set, so the log holds reset's signals alone. Three of the
    // four collections are already empty here and are announced all the same.
    ChangeLog log(model);
    model.reset();
    EXPECT_EQ(log.names, QStringList({"selections", "gradedCounts", "yesNoAnswers", "numericAnswers"}));
    EXPECT_EQ(model.gradedCount("a", InteractiveSide::left, "t"), 0);
    EXPECT_EQ(model.spec(), kneeSpec());
    EXPECT_EQ(calls, 0) << "reset leaves the sheet definition alone";
}

TEST(ViewModelStateTest, GradedKeysJoinFindingSideAndFailureType)
{
    EXPECT_EQ(ViewModel::gradedKey("a", InteractiveSide::left, "t"), "a|L|t");
    EXPECT_EQ(ViewModel::gradedKey("a", InteractiveSide::right, "t"), "a|R|t");

    // The spec has no findings: counts are looked up by key, without asking whether the finding
    // exists.
    ViewModel model("Knee", {});
    model.setGradedCounts({{"a|L|t", 2}, {"a|R|t", 5}, {"a|L|u", 7}});
    EXPECT_EQ(model.gradedCount("a", InteractiveSide::left, "t"), 2);
    EXPECT_EQ(model.gradedCount("a", InteractiveSide::right, "t"), 5);
    EXPECT_EQ(model.gradedCount("a", InteractiveSide::right, "u"), 0);
    EXPECT_EQ(model.gradedCount("b", InteractiveSide::left, "t"), 0);
}

TEST(ViewModelStateTest, SelectionReadsTheFindingsSide)
{
    ViewModel model("Knee", {});
    model.setSelections({{"a", InteractiveSide::right}});
    EXPECT_EQ(model.selection(sideSelectFinding("a", {})), InteractiveSide::right);
    EXPECT_EQ(model.selection(sideSelectFinding("b", {})), std::nullopt);
}

TEST(ViewModelStateTest, EveryAssignmentIsPublishedAlsoWhenNothingChanges)
{
    ViewModel model("Knee", kneeSpec());
    ChangeLog log(model);
    model.setYesNoAnswers({});
    model.setYesNoAnswers({});
    // The spec is equal to the one held and is still published, unlike in adoptStoredSpec, which
    // turns an equal one down.
    model.updateSpec(kneeSpec());
    EXPECT_EQ(log.names, QStringList({"yesNoAnswers", "yesNoAnswers", "spec"}));
}

TEST(ViewModelStateTest, UpdateSpecStoresKeepsAnswersAndHandsTheStoredSpecOnce)
{
    ViewModel model("Knee", {});
    model.setYesNoAnswers({{"a", true}});
    model.updateSpec(kneeSpec());
    EXPECT_EQ(model.spec(), kneeSpec()) << "without a callback it only stores";

    QStringList events;
    QList<InteractivePanelSpec> handed;
    QObject::connect(&model, &ViewModel::specChanged, [&] { events << u"published"_s; });
    model.setOnSpecChanged([&](const InteractivePanelSpec& spec) {
        events << u"handed"_s;
        // The callback receives a reference into the model, so the value is copied here to outlast
        // later updates.
        handed << spec;
        EXPECT_EQ(&spec, &model.spec()) << "the callback sees the stored value itself";
    });
    InteractivePanelSpec changed = kneeSpec();
    changed.reviewSuffix = u"Seen."_s;
    model.updateSpec(changed);
    // The signal comes before the callback, so listeners have already been told when the store
    // gets the spec.
    EXPECT_EQ(events, QStringList({"published", "handed"}));
    ASSERT_EQ(handed.size(), 1);
    EXPECT_EQ(handed[0], changed);
    EXPECT_EQ(model.yesNoAnswers().value("a"), true);

    int replacedCalls = 0;
    model.setOnSpecChanged([&](const InteractivePanelSpec&) { ++replacedCalls; });
    model.updateSpec(kneeSpec());
    EXPECT_EQ(handed.size(), 1) << "a new callback replaces the old one";
    EXPECT_EQ(replacedCalls, 1);
}

TEST(ViewModelStateTest, TheRoundTripThroughTheStoreEndsAfterOneWrite)
{
    InteractivePanelSpec withNaN = specOf({numericFinding("n", {threshold(NumericOperator::greaterThan, nan)})});
    withNaN.totalThresholds.append(threshold(NumericOperator::notEqualTo, nan, "Any"));
    withNaN.categoryThresholds.append(categoryThreshold("Knee", NumericOperator::lessThan, nan, "Never"));
    ASSERT_FALSE(withNaN == unshared(withNaN)) << "the document's equality never matches a NaN";

    for (const InteractivePanelSpec& spec : {kneeSpec(), withNaN}) {
        ViewModel model("Knee", {});
        StoreRoundTrip store(model);
        model.updateSpec(spec);
        EXPECT_EQ(store.writes, 1);
        // NaN has to match NaN here. With plain equality the stored copy would differ each time,
        // and each adoption would hand out the spec again.
        EXPECT_FALSE(model.adoptStoredSpec(store.stored));
        EXPECT_EQ(store.writes, 1);
    }
}

TEST(ViewModelStateTest, AdoptsOnlyASpecificationThatDiffers)
{
    ViewModel model("Knee", kneeSpec());
    int writes = 0;
    model.setOnSpecChanged([&](const InteractivePanelSpec&) { ++writes; });

    // A fresh reading of the same file gives every threshold a new id and nothing else.
    InteractivePanelSpec reread = kneeSpec();
    reread.totalThresholds[0].id = QUuid::createUuid();
    EXPECT_FALSE(model.adoptStoredSpec(reread));

    InteractivePanelSpec nanHere = kneeSpec();
    nanHere.totalThresholds[0].value = nan;
    EXPECT_TRUE(model.adoptStoredSpec(nanHere)) << "NaN is not the number it replaces";
    EXPECT_FALSE(model.adoptStoredSpec(unshared(nanHere)));
    // Both specs now hold a NaN, but here it sits in a second threshold while the first reads 0,
    // so they differ.
    InteractivePanelSpec nanElsewhere = kneeSpec();
    nanElsewhere.totalThresholds.append(threshold(NumericOperator::equalTo, nan));
    nanElsewhere.totalThresholds[0].value = 0;
    EXPECT_TRUE(model.adoptStoredSpec(nanElsewhere));
    // The two adoptions that returned true also reached the callback; the two refused ones did
    // not.
    EXPECT_EQ(writes, 2);
}

TEST(ViewModelStateTest, AnswersToRemovedFindingsStayButCountForNothing)
{
    ViewModel model("Knee", kneeSpec());
    model.setYesNoAnswers({{"a", true}});
    model.setNumericAnswers({{"n", 9}});
    InteractiveFinding remaining = sideSelectFinding("s", {implication("Motor")});
    remaining.category = u"Motor"_s;
    InteractivePanelSpec withoutThem = specOf({remaining});
    withoutThem.displayVisualSummary = false;
    model.updateSpec(withoutThem);

    EXPECT_TRUE(model.hasAnswers());
    EXPECT_TRUE(model.contributions().isEmpty());
    EXPECT_EQ(model.balances(), QList<ViewModel::CategoryBalance>({{"Motor", 0, 0, 1}}));
    EXPECT_EQ(model.categoryThresholdResults(), QList<CategoryTally>({{"Motor", 0, 1}}));
    // The stray yes/no answer keeps "No questions answered." away; no score line is written.
    EXPECT_EQ(model.reviewText(), "Knee Assessment\n\n\n⚠️ Category Tallies:\n  Motor: 0/1 flagged");
}

} // namespace
