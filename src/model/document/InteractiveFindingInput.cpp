#include "model/document/InteractiveFindingInput.h"

#include "model/document/JsonReader.h"
#include "model/document/JsonWriting.h"

using namespace Qt::StringLiterals;

namespace {

using Input = InteractiveFindingInput;

JsonResult<Input> gradedBySide(const QJsonValue& json)
{
    JsonReader reader(json);
    Input::GradedBySide graded;
    graded.maxAttempts = reader.integer("maxAttempts"_L1);
    graded.failureTypes = reader.list("failureTypes"_L1, &GradedFailureType::fromJson);
    return reader.result(Input{graded});
}

JsonResult<Input> yesNo(const QJsonValue& json)
{
    JsonReader reader(json);
    return reader.result(Input{Input::YesNo{reader.optionalBoolean("failingAnswer"_L1)}});
}

NumericThreshold legacyThreshold(NumericOperator op, double value)
{
    NumericThreshold threshold;
    threshold.op = op;
    threshold.value = value;
    return threshold;
}

JsonResult<Input> legacyNumeric(const QJsonValue& json)
{
    JsonReader reader(json);
    const std::optional<double> atOrAbove = reader.optionalNumber("flagIfAtOrAbove"_L1);
    const std::optional<double> atOrBelow = reader.optionalNumber("flagIfAtOrBelow"_L1);
    Input::Numeric numeric;
    if (atOrAbove)
        numeric.thresholds.append(legacyThreshold(NumericOperator::greaterThanOrEqual, *atOrAbove));
    if (atOrBelow)
        numeric.thresholds.append(legacyThreshold(NumericOperator::lessThanOrEqual, *atOrBelow));
    return reader.result(Input{numeric});
}

// The current form wins when it reads with at least one threshold; any failure of it is
// dropped in favour of the older form, whose own failures count.
JsonResult<Input> numeric(const QJsonValue& json)
{
    JsonReader reader(json);
    const QList<NumericThreshold> thresholds = reader.list("thresholds"_L1, &NumericThreshold::fromJson);
    if (!reader.failed() && !thresholds.isEmpty())
        return Input{Input::Numeric{thresholds}};
    return legacyNumeric(json);
}

// The member that names the case, already placed under its key when it fails.
JsonResult<Input> readCase(const QJsonValue& json, QLatin1StringView key, JsonResult<Input> (*read)(const QJsonValue&))
{
    JsonResult<Input> input = read(json);
    if (input.ok())
        return input;
    JsonError error = input.error();
    return std::move(error.inKey(QString(key)));
}

} // namespace

JsonResult<InteractiveFindingInput> InteractiveFindingInput::fromJson(const QJsonValue& json)
{
    JsonReader reader(json);
    if (reader.failed())
        return reader.result(Input{});
    if (reader.contains("sideSelect"_L1))
        return Input{};
    if (reader.contains("gradedBySide"_L1))
        return readCase(reader.value("gradedBySide"_L1), "gradedBySide"_L1, gradedBySide);
    if (reader.contains("yesNo"_L1))
        return readCase(reader.value("yesNo"_L1), "yesNo"_L1, yesNo);
    if (reader.contains("numeric"_L1))
        return readCase(reader.value("numeric"_L1), "numeric"_L1, numeric);
    return Input{};
}

QJsonObject InteractiveFindingInput::toJson() const
{
    QJsonObject json;
    if (const auto* graded = std::get_if<GradedBySide>(&answer)) {
        json.insert("gradedBySide"_L1, QJsonObject{{"maxAttempts"_L1, graded->maxAttempts},
                                                   {"failureTypes"_L1, jsonArray(graded->failureTypes)}});
    } else if (const auto* yesNo = std::get_if<YesNo>(&answer)) {
        QJsonObject payload;
        insertIfPresent(payload, "failingAnswer"_L1, yesNo->failingAnswer);
        json.insert("yesNo"_L1, payload);
    } else if (const auto* numeric = std::get_if<Numeric>(&answer)) {
        json.insert("numeric"_L1, QJsonObject{{"thresholds"_L1, jsonArray(numeric->thresholds)}});
    } else {
        json.insert("sideSelect"_L1, true);
    }
    return json;
}
