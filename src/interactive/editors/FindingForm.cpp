/*
 * Holds the editable state of one finding and turns it back into an InteractiveFinding. seeded
 * fills the fields from an existing finding or with defaults, the setters change them, canSave
 * judges them, and built makes the result under the id the caller gives. The values of each answer
 * kind sit in fields beside inputType, but built saves inputType, so a setter that changes such a
 * value must finish with rebuildInputType or the change would not be saved. Threshold values also
 * have a text as typed, which may not be a number yet.
 */
#include "interactive/editors/FindingForm.h"

#include "model/text/NumberText.h"
#include "model/text/Trimming.h"
#include "model/text/UuidText.h"

#include <algorithm>

// Stands in a row's category to say that the real name is in customCategoryText. built replaces it
// with that text.
const QString FindingForm::customCategory = QStringLiteral("__custom__");

namespace {

QList<FindingForm::ImplicationRow> rowsOf(const QList<InteractiveImplication>& implications,
                                          const QStringList& availableCategories)
{
    QList<FindingForm::ImplicationRow> rows;
    for (const InteractiveImplication& implication : implications) {
        FindingForm::ImplicationRow row;
        row.rule = implication.rule;
        // A category that isn't on offer is kept as custom text. With "A" and "B" available, "C"
        // becomes a custom row holding "C", which built turns back into "C".
        if (availableCategories.contains(implication.category)) {
            row.category = implication.category;
        } else {
            row.category = FindingForm::customCategory;
            row.customCategoryText = implication.category;
        }
        rows.append(row);
    }
    return rows;
}

// The kind's own values, as the form shows them for `input`.
void seedKind(FindingForm& form, const InteractiveFindingInput& input)
{
    if (const auto* graded = std::get_if<InteractiveFindingInput::GradedBySide>(&input.answer)) {
        form.selectedInputTypeIndex = FindingForm::gradedBySideIndex;
        form.maxAttempts = graded->maxAttempts;
        if (!graded->failureTypes.isEmpty())
            form.failureTypes = graded->failureTypes;
    } else if (const auto* yesNo = std::get_if<InteractiveFindingInput::YesNo>(&input.answer)) {
        form.selectedInputTypeIndex = FindingForm::yesNoIndex;
        // The bool becomes 1 for yes and 0 for no, and a missing failing answer becomes anyAnswer;
        // applyInputType reverses this.
        form.yesNoFailsOn = yesNo->failingAnswer ? int(*yesNo->failingAnswer) : FindingForm::anyAnswer;
    } else if (const auto* numeric = std::get_if<InteractiveFindingInput::Numeric>(&input.answer)) {
        form.selectedInputTypeIndex = FindingForm::numericIndex;
        form.numericThresholds = numeric->thresholds;
    }
}

} // namespace

// Gives a graded finding one labelled type to start with, since canSave refuses an empty list.
QList<GradedFailureType> FindingForm::defaultFailureTypes()
{
    return {GradedFailureType{QStringLiteral("fail"), QStringLiteral("Failed"), 1}};
}

FindingForm FindingForm::seeded(const std::optional<InteractiveFinding>& finding, const QStringList& availableCategories)
{
    FindingForm form;
    form.availableCategories = availableCategories;
    // Set before seedKind runs, because seedKind replaces the list only when the finding brings
    // failure types of its own.
    form.failureTypes = defaultFailureTypes();
    if (finding) {
        form.testName = finding->testName;
        form.findingDescription = finding->findingDescription;
        form.isCritical = finding->isCritical;
        form.reverseScore = finding->reverseScore;
        form.rationale = finding->clinicalRationale.value_or(QString());
        form.inputType = finding->input;
        form.gradedResponses = finding->gradedResponses.value_or(QMap<QString, GradedResponseInfo>());
        form.imageSize = finding->imageSize;
        form.imageAspectRatio = finding->imageAspectRatio;
        form.implicationRows = rowsOf(finding->implications, availableCategories);
        seedKind(form, finding->input);
    }
    // Must follow seedKind, which fills numericThresholds. The texts are keyed by id rather than
    // position, so removing one threshold doesn't shift the texts of the others.
    for (const NumericThreshold& threshold : std::as_const(form.numericThresholds))
        form.thresholdStrings.insert(threshold.id, wholeOrShortestNumberText(threshold.value));
    // A graded finding without failure types shows the default one; it is saved as shown.
    if (form.selectedInputTypeIndex == gradedBySideIndex)
        form.rebuildInputType();
    return form;
}

// Writes inputType alone, from the fields of the kind asked for. The fields of the other kinds
// stay as they are, so going from numeric to yes/no and back brings the same thresholds again. An
// index without a case of its own gives side selection.
void FindingForm::applyInputType(int index)
{
    switch (index) {
    case gradedBySideIndex:
        inputType.answer = InteractiveFindingInput::GradedBySide{maxAttempts, failureTypes};
        break;
    case yesNoIndex:
        inputType.answer = InteractiveFindingInput::YesNo{
            yesNoFailsOn == anyAnswer ? std::nullopt : std::optional<bool>(yesNoFailsOn == 1)};
        break;
    case numericIndex:
        inputType.answer = InteractiveFindingInput::Numeric{numericThresholds};
        break;
    default:
        inputType.answer = InteractiveFindingInput::SideSelect{};
        break;
    }
}

// Read from the alternative that inputType holds, not from selectedInputTypeIndex, which
// applyInputType leaves untouched.
int FindingForm::heldInputTypeIndex() const
{
    if (std::holds_alternative<InteractiveFindingInput::GradedBySide>(inputType.answer))
        return gradedBySideIndex;
    if (std::holds_alternative<InteractiveFindingInput::YesNo>(inputType.answer))
        return yesNoIndex;
    if (std::holds_alternative<InteractiveFindingInput::Numeric>(inputType.answer))
        return numericIndex;
    return sideSelectIndex;
}

void FindingForm::setMaxAttempts(qint64 attempts)
{
    maxAttempts = attempts;
    rebuildInputType();
}

void FindingForm::setYesNoFailsOn(int failsOn)
{
    yesNoFailsOn = failsOn;
    rebuildInputType();
}

void FindingForm::setFailureTypeLabel(qsizetype position, const QString& label)
{
    // A position outside the list is ignored, and nothing is rebuilt.
    if (position < 0 || position >= failureTypes.size())
        return;
    failureTypes[position].label = label;
    rebuildInputType();
}

void FindingForm::setFailureTypeWeight(qsizetype position, qint64 weight)
{
    if (position < 0 || position >= failureTypes.size())
        return;
    failureTypes[position].weight = weight;
    rebuildInputType();
}

void FindingForm::removeFailureType(qsizetype position)
{
    if (position < 0 || position >= failureTypes.size())
        return;
    failureTypes.removeAt(position);
    rebuildInputType();
}

void FindingForm::addFailureType()
{
    // The id is a new UUID because gradedResponseKeys builds response keys from it, and two types
    // with one id would share their responses. The label is only a suggestion counted from the
    // list size: after two types comes "Type 3".
    failureTypes.append(GradedFailureType{uuidText(QUuid::createUuid()),
                                          QStringLiteral("Type %1").arg(failureTypes.size() + 1), 1});
    rebuildInputType();
}

QString FindingForm::thresholdText(const QUuid& id) const
{
    // The typed text wins even when it isn't a number, so the field shows what was entered.
    // Without one the stored value is shown, and an unknown id gives an empty string.
    if (const auto text = thresholdStrings.constFind(id); text != thresholdStrings.cend())
        return *text;
    const auto threshold = std::find_if(numericThresholds.cbegin(), numericThresholds.cend(),
                                        [&id](const NumericThreshold& each) { return each.id == id; });
    return threshold == numericThresholds.cend() ? QString() : shortestNumberText(threshold->value);
}

void FindingForm::setThresholdText(const QUuid& id, const QString& text)
{
    // Stored before it is parsed, so that unfinished input stays visible. Going from "7" to "abc"
    // shows "abc" while the threshold keeps 7, the last value that parsed.
    thresholdStrings.insert(id, text);
    const std::optional<double> value = parseNumber(text);
    if (!value)
        return;
    for (NumericThreshold& threshold : numericThresholds) {
        if (threshold.id == id)
            threshold.value = *value;
    }
    rebuildInputType();
}

// When this is false, the text shown and the value in force differ, because setThresholdText left
// the value alone.
bool FindingForm::thresholdTextIsUsed(const QUuid& id) const
{
    return parseNumber(thresholdText(id)).has_value();
}

void FindingForm::setThresholdOperator(const QUuid& id, NumericOperator op)
{
    for (NumericThreshold& threshold : numericThresholds) {
        if (threshold.id == id)
            threshold.op = op;
    }
    rebuildInputType();
}

void FindingForm::removeThreshold(const QUuid& id)
{
    numericThresholds.removeIf([&id](const NumericThreshold& threshold) { return threshold.id == id; });
    rebuildInputType();
}

void FindingForm::addThreshold()
{
    NumericThreshold threshold;
    threshold.op = NumericOperator::greaterThanOrEqual;
    threshold.value = 1.0;
    numericThresholds.append(threshold);
    // Entered along with the value, so that the field shows "1" for 1.0 from the start.
    thresholdStrings.insert(threshold.id, QStringLiteral("1"));
    rebuildInputType();
}

void FindingForm::addImplicationRow()
{
    ImplicationRow row;
    // constFirst needs a non-empty list, so with no categories on offer the row starts as a custom
    // one.
    row.category = availableCategories.isEmpty() ? customCategory : availableCategories.constFirst();
    implicationRows.append(row);
}

void FindingForm::removeImplicationRow(const QUuid& id)
{
    implicationRows.removeIf([&id](const ImplicationRow& row) { return row.id == id; });
}

QStringList FindingForm::gradedResponseKeys() const
{
    // Each type gives a key for itself and one for each side. A single type "fail" yields "fail",
    // "fail|L", "fail|R", "L" and "R".
    if (const auto* graded = std::get_if<InteractiveFindingInput::GradedBySide>(&inputType.answer)) {
        QStringList keys;
        for (const GradedFailureType& type : graded->failureTypes)
            keys << type.id << type.id + QStringLiteral("|L") << type.id + QStringLiteral("|R");
        return keys << QStringLiteral("L") << QStringLiteral("R");
    }
    if (std::holds_alternative<InteractiveFindingInput::YesNo>(inputType.answer))
        return {QStringLiteral("yes"), QStringLiteral("no")};
    // These keys are fixed, whatever the thresholds are. ScoreFormWriter::largestIntegerGrade
    // later reads such keys as whole numbers.
    if (std::holds_alternative<InteractiveFindingInput::Numeric>(inputType.answer))
        return {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
                QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")};
    return {QStringLiteral("L"), QStringLiteral("R"), QStringLiteral("selected")};
}

void FindingForm::setResponseText(const QString& text, const QString& grade)
{
    // Fetched first because insert replaces the whole entry and would lose the image. An entry
    // left with neither text nor image is removed, so clearing the last one empties the map and
    // built leaves the responses unset.
    const QString imagePath = gradedResponses.value(grade).imagePath;
    if (!text.isEmpty())
        gradedResponses.insert(grade, GradedResponseInfo{imagePath, text, std::nullopt});
    else if (imagePath.isEmpty())
        gradedResponses.remove(grade);
    else
        gradedResponses.insert(grade, GradedResponseInfo{imagePath, std::nullopt, std::nullopt});
}

void FindingForm::setResponseImage(const QString& imagePath, const QString& grade)
{
    gradedResponses.insert(grade, GradedResponseInfo{imagePath, std::nullopt, std::nullopt});
}

void FindingForm::clearResponse(const QString& grade)
{
    gradedResponses.remove(grade);
}

bool FindingForm::hasResponseImage() const
{
    return std::any_of(gradedResponses.cbegin(), gradedResponses.cend(),
                       [](const GradedResponseInfo& response) { return !response.imagePath.isEmpty(); });
}

bool FindingForm::canSave() const
{
    if (trimmedWhitespace(testName).isEmpty())
        return false;
    // Only graded findings have a further condition: at least one failure type, and none with a
    // blank label.
    if (!std::holds_alternative<InteractiveFindingInput::GradedBySide>(inputType.answer))
        return true;
    return !failureTypes.isEmpty()
           && std::none_of(failureTypes.cbegin(), failureTypes.cend(), [](const GradedFailureType& type) {
                  return trimmedWhitespace(type.label).isEmpty();
              });
}

InteractiveFinding FindingForm::built(const QString& id) const
{
    InteractiveFinding finding;
    finding.id = id;
    finding.testName = trimmedWhitespace(testName);
    finding.findingDescription = trimmedWhitespace(findingDescription);
    for (const ImplicationRow& row : implicationRows) {
        // Only typed names are trimmed; an offered category is saved exactly as listed, so it
        // matches the list again when reopened.
        const QString category = row.category == customCategory ? trimmedWhitespace(row.customCategoryText) : row.category;
        finding.implications.append(InteractiveImplication{category, row.rule, 1});
    }
    finding.input = inputType;
    finding.isCritical = isCritical;
    finding.reverseScore = reverseScore;
    // A blank rationale stays unset, and any other is saved with its outer spaces, unlike the name
    // and description.
    if (!trimmedWhitespace(rationale).isEmpty())
        finding.clinicalRationale = rationale;
    // With no entries the optional stays unset, which addNumeric and largestIntegerGrade take to
    // mean that there is no grading.
    if (!gradedResponses.isEmpty()) {
        QMap<QString, GradedResponseInfo> responses;
        for (auto response = gradedResponses.cbegin(); response != gradedResponses.cend(); ++response) {
            std::optional<QString> description = response->description;
            // Text made only of spaces and line breaks counts as none, but the entry itself stays,
            // with its image path.
            if (description && trimmedWhitespaceAndNewlines(*description).isEmpty())
                description.reset();
            responses.insert(response.key(), GradedResponseInfo{response->imagePath, description, std::nullopt});
        }
        finding.gradedResponses = responses;
    }
    finding.imageSize = imageSize;
    finding.imageAspectRatio = imageAspectRatio;
    // ScoreFormWriter passes over findings that have this set to false.
    finding.includeInOutput = true;
    finding.category.reset();
    return finding;
}
