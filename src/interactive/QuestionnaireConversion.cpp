/*
 * Turns a questionnaire definition into the panel definition that the interactive sheet runs on.
 * Each question becomes a finding in findingOf, which takes its answer kind from inputOf, and the
 * two fail limits become threshold lists with one entry each. The questionnaire is only read, and
 * the order of its items is kept.
 */
#include "interactive/QuestionnaireConversion.h"

using namespace Qt::StringLiterals;

namespace {

NumericThreshold atLeast(double value)
{
    NumericThreshold threshold;
    threshold.op = NumericOperator::greaterThanOrEqual;
    threshold.value = value;
    return threshold;
}

NumericThreshold atMost(double value)
{
    NumericThreshold threshold;
    threshold.op = NumericOperator::lessThanOrEqual;
    threshold.value = value;
    return threshold;
}

InteractiveFindingInput inputOf(const QuestionnaireItem& item)
{
    if (item.answerType == QuestionnaireAnswerType::yesNo)
        return {InteractiveFindingInput::YesNo{item.failingAnswer}};
    // An answer type other than yes/no lands here. With both limits set, the upper one is listed
    // first; with neither, the list stays empty and no number can match it.
    InteractiveFindingInput::Numeric numeric;
    if (item.flagIfAtOrAbove)
        numeric.thresholds.append(atLeast(*item.flagIfAtOrAbove));
    if (item.flagIfAtOrBelow)
        numeric.thresholds.append(atMost(*item.flagIfAtOrBelow));
    return {numeric};
}

InteractiveFinding findingOf(const QuestionnaireItem& item)
{
    InteractiveFinding finding;
    finding.id = item.id;
    finding.testName = item.text;
    finding.implications = {InteractiveImplication{u"Screening"_s, InteractiveSideRule::sameSide, 1}};
    finding.input = inputOf(item);
    finding.isCritical = item.isCritical;
    finding.includeInOutput = true;
    finding.reverseScore = false;
    return finding;
}

} // namespace

InteractivePanelSpec interactiveSpecFromQuestionnaire(const QuestionnaireSpec& questionnaire)
{
    InteractivePanelSpec spec;
    for (const QuestionnaireItem& item : questionnaire.items)
        spec.items.append(PanelItem{findingOf(item)});
    // The limit itself counts: 3 becomes "at least 3", which holds for 3 and 4 but not for 2.
    spec.criticalThresholds = {atLeast(double(questionnaire.criticalFailThreshold))};
    spec.totalThresholds = {atLeast(double(questionnaire.totalFailThreshold))};
    spec.attributionText = questionnaire.attributionText;
    spec.displayVisualSummary = true;
    return spec;
}
