// What one answer click costs on a large examination sheet: the panel view recomputes every
// balance, the category tallies and the review text from scratch. 200 findings of all four
// answer kinds, three implications each, every one answered; each form must take at most 1 ms, also
// on a busy machine (the main tunes the heap as the program does).

#include "interactive/InteractiveFindingsViewModel.h"

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

const char* const categories[] = {"Motor", "Sensory", "Reflex", "Tone", "Gait", "Balance", "Coordination", "Pain"};
const char* const tallyCategories[] = {"Upper limb", "Lower limb", "Trunk", "Cranial", "Autonomic"};

NumericThreshold numericThreshold(NumericOperator op, double value, const QString& label)
{
    NumericThreshold threshold;
    threshold.op = op;
    threshold.value = value;
    threshold.label = label;
    return threshold;
}

InteractiveFindingInput inputFor(int index)
{
    switch (index % 4) {
    case 0: return {InteractiveFindingInput::SideSelect{}};
    case 1:
        return {InteractiveFindingInput::GradedBySide{3, {{u"w"_s, u"Weakness"_s, 2}, {u"p"_s, u"Pain"_s, 1}}}};
    case 2: return {InteractiveFindingInput::YesNo{index % 3 == 0 ? std::optional(true) : std::nullopt}};
    default:
        return {InteractiveFindingInput::Numeric{{numericThreshold(NumericOperator::greaterThanOrEqual, 3, {}),
                                                  numericThreshold(NumericOperator::lessThan, 1, {})}}};
    }
}

InteractiveFinding benchFinding(int index)
{
    InteractiveFinding finding;
    finding.id = u"finding-%1"_s.arg(index);
    finding.testName = u"Examination test %1"_s.arg(index);
    finding.input = inputFor(index);
    for (int implication = 0; implication < 3; ++implication) {
        finding.implications.append({QString::fromLatin1(categories[(index + implication * 3) % 8]),
                                     implication == 1 ? InteractiveSideRule::oppositeSide : InteractiveSideRule::sameSide,
                                     qint64(implication + 1)});
    }
    finding.category = QString::fromLatin1(tallyCategories[index % 5]);
    finding.isCritical = index % 7 == 0;
    finding.clinicalRationale = u"  Rationale for test %1, with a line\nof its own. "_s.arg(index);
    if (index % 4 == 3) {
        finding.gradedResponses = QMap<QString, GradedResponseInfo>{};
        for (int grade = 0; grade <= 4; ++grade)
            finding.gradedResponses->insert(QString::number(grade), GradedResponseInfo{});
        finding.reverseScore = index % 8 == 7;
    }
    return finding;
}

InteractivePanelSpec benchSpec(bool balanceForm)
{
    InteractivePanelSpec spec;
    for (int index = 0; index < 200; ++index) {
        if (index % 25 == 0)
            spec.items.append(PanelItem{PanelItem::SectionHeading{u"h%1"_s.arg(index), u"Section"_s}});
        spec.items.append(PanelItem{benchFinding(index)});
    }
    for (const char* category : tallyCategories) {
        for (const double value : {2.0, 5.0}) {
            CategoryThreshold threshold;
            threshold.category = QString::fromLatin1(category);
            threshold.op = NumericOperator::greaterThanOrEqual;
            threshold.value = value;
            threshold.label = u"At least %1"_s.arg(value);
            spec.categoryThresholds.append(threshold);
        }
    }
    spec.totalThresholds = {numericThreshold(NumericOperator::greaterThanOrEqual, 20, u"Mild"_s),
                            numericThreshold(NumericOperator::greaterThanOrEqual, 60, u"Moderate"_s),
                            numericThreshold(NumericOperator::greaterThanOrEqual, 120, u"Severe"_s)};
    spec.criticalThresholds = {numericThreshold(NumericOperator::greaterThanOrEqual, 3, u"Urgent"_s)};
    spec.attributionText = u"Neurological screen.\n• 0–19: normal\n• 20+: review"_s;
    spec.reviewPrefix = u"Examination:"_s;
    spec.reviewSuffix = u"Discussed with the patient."_s;
    spec.displayVisualSummary = balanceForm;
    return spec;
}

// Every finding answered: sides alternate, graded counts on both sides, yes and no alternate.
void answerEverything(InteractiveFindingsViewModel& model)
{
    QHash<QString, InteractiveSide> selections;
    QHash<QString, qint64> counts;
    QHash<QString, bool> yesNo;
    QHash<QString, double> numeric;
    for (const InteractiveFinding& finding : model.spec().findings()) {
        const int index = finding.id.sliced(8).toInt();
        const InteractiveSide side = index % 2 ? InteractiveSide::left : InteractiveSide::right;
        switch (index % 4) {
        case 0: selections.insert(finding.id, side); break;
        case 1:
            counts.insert(InteractiveFindingsViewModel::gradedKey(finding.id, InteractiveSide::left, u"w"_s), 2);
            counts.insert(InteractiveFindingsViewModel::gradedKey(finding.id, InteractiveSide::right, u"p"_s), 1);
            break;
        case 2: yesNo.insert(finding.id, index % 5 != 0); break;
        default: numeric.insert(finding.id, index % 5 + 0.5); break;
        }
    }
    model.setSelections(selections);
    model.setGradedCounts(counts);
    model.setYesNoAnswers(yesNo);
    model.setNumericAnswers(numeric);
}

void recomputeAfterAClick(benchmark::State& state, bool balanceForm)
{
    InteractiveFindingsViewModel model(u"Neurology"_s, benchSpec(balanceForm));
    answerEverything(model);
    const ReviewTextSwitches everything{true, true, true, true};
    for (auto _ : state) {
        benchmark::DoNotOptimize(model.balances());
        benchmark::DoNotOptimize(model.categoryThresholdResults());
        benchmark::DoNotOptimize(model.reviewText(everything));
    }
}

void balanceForm(benchmark::State& state)
{
    recomputeAfterAClick(state, true);
}

void scoreForm(benchmark::State& state)
{
    recomputeAfterAClick(state, false);
}

} // namespace

BENCHMARK(balanceForm)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(scoreForm)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);
