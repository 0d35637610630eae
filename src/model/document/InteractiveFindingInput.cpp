/*
 * Reads and writes the answer kind of a finding as an object whose key picks the case. Reading
 * tests the known keys in a fixed order and passes the object under the first one found to the
 * helper for that case, which wraps its result in an Input. Numeric input has a second, older form
 * that is read when the current one gives nothing. Writing goes by the variant's alternative and
 * uses the current form only.
 */
#include "model/document/InteractiveFindingInput.h"

#include "model/document/JsonReader.h"
#include "model/document/JsonWriter.h"

using namespace Qt::StringLiterals;

namespace {

using Input = InteractiveFindingInput;

JsonResult<Input> gradedBySide(const JsonNode& json)
{
    JsonReader reader(json);
    Input::GradedBySide graded;
    graded.maxAttempts = reader.integer("maxAttempts"_L1);
    graded.failureTypes = reader.list("failureTypes"_L1, &GradedFailureType::fromJson);
    return reader.result(Input{graded});
}

JsonResult<Input> yesNo(const JsonNode& json)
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

// Each older limit becomes one threshold, the upper first. With "flagIfAtOrAbove" 10 and
// "flagIfAtOrBelow" 2, the values 12 and 1 are flagged and 5 is not. With neither key the list
// stays empty and the read still succeeds.
JsonResult<Input> legacyNumeric(const JsonNode& json)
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
JsonResult<Input> numeric(const JsonNode& json)
{
    // This reader serves the current form only. legacyNumeric makes its own from the same node, so
    // a failure recorded here does not carry over.
    JsonReader reader(json);
    const QList<NumericThreshold> thresholds = reader.list("thresholds"_L1, &NumericThreshold::fromJson);
    if (!reader.failed() && !thresholds.isEmpty())
        return Input{Input::Numeric{thresholds}};
    return legacyNumeric(json);
}

} // namespace

JsonResult<InteractiveFindingInput> InteractiveFindingInput::fromJson(const JsonNode& json)
{
    JsonReader reader(json);
    // Must come before the key tests: a node the reader has already rejected would otherwise match
    // no key and come back as a valid side selection. The Input passed here is only a placeholder.
    if (reader.failed())
        return reader.result(Input{});
    // Only the presence of the key counts, not its value. As it is tested first, it also wins over
    // any other case key in the same object.
    if (reader.contains("sideSelect"_L1))
        return Input{};
    if (reader.contains("gradedBySide"_L1))
        return reader.result(reader.object("gradedBySide"_L1, gradedBySide));
    if (reader.contains("yesNo"_L1))
        return reader.result(reader.object("yesNo"_L1, yesNo));
    if (reader.contains("numeric"_L1))
        return reader.result(reader.object("numeric"_L1, numeric));
    // An object with none of the known keys is read as a side selection, not as a failure.
    return Input{};
}

void InteractiveFindingInput::write(JsonWriter& writer) const
{
    writer.beginObject();
    if (const auto* graded = std::get_if<GradedBySide>(&answer)) {
        writer.key("gradedBySide"_L1);
        writer.beginObject();
        writer.member("maxAttempts"_L1, graded->maxAttempts);
        writer.arrayMember("failureTypes"_L1, graded->failureTypes);
        writer.endObject();
    } else if (const auto* yesNo = std::get_if<YesNo>(&answer)) {
        writer.key("yesNo"_L1);
        writer.beginObject();
        writer.optionalMember("failingAnswer"_L1, yesNo->failingAnswer);
        writer.endObject();
    } else if (const auto* numeric = std::get_if<Numeric>(&answer)) {
        writer.key("numeric"_L1);
        writer.beginObject();
        writer.arrayMember("thresholds"_L1, numeric->thresholds);
        // The last branch takes whatever the tests above did not match, today only SideSelect. A
        // new alternative needs its own branch here and its own key in fromJson, or it would be
        // saved as a side selection.
        writer.endObject();
    } else {
        writer.member("sideSelect"_L1, true);
    }
    writer.endObject();
}
