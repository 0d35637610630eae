#pragma once

#include <QList>
#include <QString>

#include <optional>

// The closed enumerations of the panel document. Each is stored as its raw value; reading a
// raw value matches exactly (case counts), and any other text is no value.

enum class PanelKind { standard, interactive, questionnaire };
enum class QuestionnaireAnswerType { yesNo, numeric };
enum class InteractiveSide { left, right };
// Whether an implication counts on the side the user chose or on the other one.
enum class InteractiveSideRule { sameSide, oppositeSide };
enum class NumericOperator { equalTo, notEqualTo, lessThan, lessThanOrEqual, greaterThan, greaterThanOrEqual };

QString rawValue(PanelKind value);
QString rawValue(QuestionnaireAnswerType value);
QString rawValue(InteractiveSide value);
QString rawValue(InteractiveSideRule value);
QString rawValue(NumericOperator value);

std::optional<PanelKind> panelKindFromRawValue(const QString& text);
std::optional<QuestionnaireAnswerType> questionnaireAnswerTypeFromRawValue(const QString& text);
std::optional<InteractiveSide> interactiveSideFromRawValue(const QString& text);
std::optional<InteractiveSideRule> interactiveSideRuleFromRawValue(const QString& text);
std::optional<NumericOperator> numericOperatorFromRawValue(const QString& text);

// In declared order, which is also the order of the operator pickers.
QList<InteractiveSide> allInteractiveSides();
QList<NumericOperator> allNumericOperators();

// The operator as the pickers show it, such as "at least (≥)".
QString displayLabel(NumericOperator value);

// The side an implication counts for when the user chose `side`.
InteractiveSide resolvedSide(InteractiveSideRule rule, InteractiveSide side);

// Whether `value` (the answer or count) stands in relation `op` to `threshold`. Floating-point
// comparison: with a NaN on either side only notEqualTo holds.
bool evaluate(NumericOperator op, double value, double threshold);
