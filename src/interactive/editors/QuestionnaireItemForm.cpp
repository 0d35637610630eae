#include "interactive/editors/QuestionnaireItemForm.h"

#include "model/text/NumberText.h"
#include "model/text/Trimming.h"

namespace {

QString boundText(const std::optional<double>& bound)
{
    return bound ? shortestNumberText(*bound) : QString();
}

// A text that is no number is marked as unused in its field, and the bound stays as it was.
std::optional<double> savedBound(const QString& text, const std::optional<double>& stored)
{
    if (text.isEmpty())
        return std::nullopt;
    const std::optional<double> number = parseNumber(text);
    return number ? number : stored;
}

} // namespace

QuestionnaireItemForm QuestionnaireItemForm::seeded(const std::optional<QuestionnaireItem>& item)
{
    QuestionnaireItemForm form;
    if (!item)
        return form;
    form.text = item->text;
    form.isCritical = item->isCritical;
    form.answerType = item->answerType;
    form.failingAnswer = item->failingAnswer.value_or(true);
    form.flagAtOrAbove = boundText(item->flagIfAtOrAbove);
    form.flagAtOrBelow = boundText(item->flagIfAtOrBelow);
    form.storedAtOrAbove = item->flagIfAtOrAbove;
    form.storedAtOrBelow = item->flagIfAtOrBelow;
    return form;
}

bool QuestionnaireItemForm::canSave() const
{
    return !trimmedWhitespace(text).isEmpty();
}

QuestionnaireItem QuestionnaireItemForm::built(const QString& id) const
{
    QuestionnaireItem item;
    item.id = id;
    item.text = trimmedWhitespace(text);
    item.isCritical = isCritical;
    item.answerType = answerType;
    if (answerType == QuestionnaireAnswerType::yesNo) {
        item.failingAnswer = failingAnswer;
    } else {
        item.flagIfAtOrAbove = savedBound(flagAtOrAbove, storedAtOrAbove);
        item.flagIfAtOrBelow = savedBound(flagAtOrBelow, storedAtOrBelow);
    }
    return item;
}

bool QuestionnaireItemForm::boundIsUsed(const QString& bound)
{
    return bound.isEmpty() || parseNumber(bound);
}
