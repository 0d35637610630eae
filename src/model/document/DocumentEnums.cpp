/*
 * Maps the document's enumerations to their stored texts and back, and applies the rules for sides
 * and operators. Each rawValue overload is the single source of its texts: the reading functions
 * try a list of cases and compare the raw value of each. A new case therefore needs both a text in
 * rawValue and a place in the list its reader uses. All functions are stateless.
 */
#include "model/document/DocumentEnums.h"

namespace {

// Because it searches through rawValue, reading cannot drift from writing. A case missing from the
// list is never found, even if it has a text.
template <typename Enum>
std::optional<Enum> findByRawValue(const QList<Enum>& cases, const QString& text)
{
    for (Enum value : cases) {
        if (rawValue(value) == text)
            return value;
    }
    return std::nullopt;
}

} // namespace

QString rawValue(PanelKind value)
{
    switch (value) {
    case PanelKind::standard: return QStringLiteral("standard");
    case PanelKind::interactive: return QStringLiteral("interactive");
    case PanelKind::questionnaire: return QStringLiteral("questionnaire");
    }
    // Reached only by a value outside the enumerators. With no default in the switch, compilers
    // can warn when a new case is left out.
    return {};
}

QString rawValue(QuestionnaireAnswerType value)
{
    switch (value) {
    case QuestionnaireAnswerType::yesNo: return QStringLiteral("yesNo");
    case QuestionnaireAnswerType::numeric: return QStringLiteral("numeric");
    }
    return {};
}

// Stored as single letters, so the text "left" reads back as no value.
QString rawValue(InteractiveSide value)
{
    switch (value) {
    case InteractiveSide::left: return QStringLiteral("L");
    case InteractiveSide::right: return QStringLiteral("R");
    }
    return {};
}

QString rawValue(InteractiveSideRule value)
{
    switch (value) {
    case InteractiveSideRule::sameSide: return QStringLiteral("sameSide");
    case InteractiveSideRule::oppositeSide: return QStringLiteral("oppositeSide");
    }
    return {};
}

QString rawValue(NumericOperator value)
{
    switch (value) {
    case NumericOperator::equalTo: return QStringLiteral("==");
    case NumericOperator::notEqualTo: return QStringLiteral("!=");
    case NumericOperator::lessThan: return QStringLiteral("<");
    case NumericOperator::lessThanOrEqual: return QStringLiteral("<=");
    case NumericOperator::greaterThan: return QStringLiteral(">");
    case NumericOperator::greaterThanOrEqual: return QStringLiteral(">=");
    }
    return {};
}

std::optional<PanelKind> panelKindFromRawValue(const QString& text)
{
    // This list exists only here and must grow along with the enumeration.
    return findByRawValue<PanelKind>({PanelKind::standard, PanelKind::interactive, PanelKind::questionnaire}, text);
}

std::optional<QuestionnaireAnswerType> questionnaireAnswerTypeFromRawValue(const QString& text)
{
    return findByRawValue<QuestionnaireAnswerType>({QuestionnaireAnswerType::yesNo, QuestionnaireAnswerType::numeric}, text);
}

std::optional<InteractiveSide> interactiveSideFromRawValue(const QString& text)
{
    // Uses the same list that allInteractiveSides offers to callers, so removing a side there
    // would also make it unreadable in documents.
    return findByRawValue(allInteractiveSides(), text);
}

std::optional<InteractiveSideRule> interactiveSideRuleFromRawValue(const QString& text)
{
    return findByRawValue<InteractiveSideRule>({InteractiveSideRule::sameSide, InteractiveSideRule::oppositeSide}, text);
}

std::optional<NumericOperator> numericOperatorFromRawValue(const QString& text)
{
    return findByRawValue(allNumericOperators(), text);
}

QList<InteractiveSide> allInteractiveSides()
{
    return {InteractiveSide::left, InteractiveSide::right};
}

// Also the list numericOperatorFromRawValue searches, so it must stay complete.
QList<NumericOperator> allNumericOperators()
{
    return {NumericOperator::equalTo,         NumericOperator::notEqualTo,  NumericOperator::lessThan,
            NumericOperator::lessThanOrEqual, NumericOperator::greaterThan, NumericOperator::greaterThanOrEqual};
}

// For display only: "at most (≤)" is not accepted when reading, where the text is "<=".
QString displayLabel(NumericOperator value)
{
    switch (value) {
    case NumericOperator::equalTo: return QStringLiteral("equal to (=)");
    case NumericOperator::notEqualTo: return QStringLiteral("not equal to (≠)");
    case NumericOperator::lessThan: return QStringLiteral("less than (<)");
    case NumericOperator::lessThanOrEqual: return QStringLiteral("at most (≤)");
    case NumericOperator::greaterThan: return QStringLiteral("greater than (>)");
    case NumericOperator::greaterThanOrEqual: return QStringLiteral("at least (≥)");
    }
    return {};
}

InteractiveSide resolvedSide(InteractiveSideRule rule, InteractiveSide side)
{
    if (rule == InteractiveSideRule::sameSide)
        return side;
    // Only oppositeSide gets here: a choice of left counts for right, and right for left.
    return side == InteractiveSide::left ? InteractiveSide::right : InteractiveSide::left;
}

// No tolerance is applied: a computed 0.1 + 0.2 is not equalTo 0.3 in doubles, while whole counts
// compare as expected. The boundary belongs to the "OrEqual" operators, so 3 against 3 holds for
// greaterThanOrEqual but not for greaterThan.
bool evaluate(NumericOperator op, double value, double threshold)
{
    switch (op) {
    case NumericOperator::equalTo: return value == threshold;
    case NumericOperator::notEqualTo: return value != threshold;
    case NumericOperator::lessThan: return value < threshold;
    case NumericOperator::lessThanOrEqual: return value <= threshold;
    case NumericOperator::greaterThan: return value > threshold;
    case NumericOperator::greaterThanOrEqual: return value >= threshold;
    }
    return false;
}
