/*
 * Builds findings, thresholds and sheet definitions from a few arguments, so that a test states
 * only what it is about. The finding makers differ in the kind of input they pass to
 * `findingWith`, which fills in the shared fields, and `specOf` turns the results into the rows of
 * a spec. Fields that are not set here keep the defaults of their types.
 */
#include "FindingMaker.h"

using namespace Qt::StringLiterals;

namespace {

InteractiveFinding findingWith(const QString& id, InteractiveFindingInput input,
                               const QList<InteractiveImplication>& implications)
{
    InteractiveFinding finding;
    finding.id = id;
    finding.testName = id + u" test"_s;
    // The input is taken by value and moved, since each maker passes a temporary.
    finding.input = std::move(input);
    finding.implications = implications;
    return finding;
}

} // namespace

InteractiveImplication implication(const QString& category, qint64 weight, InteractiveSideRule rule)
{
    // The order changes here: the struct takes the rule before the weight, the function the weight
    // before the rule, so that a weight can be given without a rule.
    return {category, rule, weight};
}

NumericThreshold threshold(NumericOperator op, double value, const QString& label)
{
    // A threshold also has an id of its own, which is left as the default construction gives it.
    NumericThreshold made;
    made.op = op;
    made.value = value;
    made.label = label;
    return made;
}

CategoryThreshold categoryThreshold(const QString& category, NumericOperator op, double value, const QString& label)
{
    CategoryThreshold made;
    made.category = category;
    made.op = op;
    made.value = value;
    made.label = label;
    return made;
}

GradedFailureType failureType(const QString& id, const QString& label, qint64 weight)
{
    return {id, label, weight};
}

InteractiveFinding yesNoFinding(const QString& id, std::optional<bool> failingAnswer,
                                const QList<InteractiveImplication>& implications)
{
    // The inner type is one alternative of the `answer` variant, and the outer braces wrap it into
    // the input. An empty `failingAnswer` is passed on as a question without one.
    return findingWith(id, {InteractiveFindingInput::YesNo{failingAnswer}}, implications);
}

InteractiveFinding numericFinding(const QString& id, const QList<NumericThreshold>& thresholds,
                                  const QList<InteractiveImplication>& implications)
{
    return findingWith(id, {InteractiveFindingInput::Numeric{thresholds}}, implications);
}

InteractiveFinding sideSelectFinding(const QString& id, const QList<InteractiveImplication>& implications)
{
    return findingWith(id, {InteractiveFindingInput::SideSelect{}}, implications);
}

InteractiveFinding gradedFinding(const QString& id, const QList<GradedFailureType>& failureTypes,
                                 const QList<InteractiveImplication>& implications)
{
    // The 3 is the same for each graded finding made here.
    return findingWith(id, {InteractiveFindingInput::GradedBySide{3, failureTypes}}, implications);
}

QMap<QString, GradedResponseInfo> gradedResponses(const QStringList& grades)
{
    // The map sorts by key and keeps one entry per grade, so "b", "a", "b" gives two responses,
    // "a" before "b".
    QMap<QString, GradedResponseInfo> responses;
    for (const QString& grade : grades)
        responses.insert(grade, GradedResponseInfo{});
    return responses;
}

InteractivePanelSpec specOf(const QList<InteractiveFinding>& findings)
{
    InteractivePanelSpec spec;
    // Findings are appended without a look at their ids, so two with the same id stay two rows.
    for (const InteractiveFinding& finding : findings)
        spec.items.append(PanelItem{finding});
    return spec;
}
