/*
 * Reads and writes one finding, handing its implications, its input and its graded responses to
 * their own types. Ordinary keys go through one JsonReader, which collects their failures until
 * result() is returned. The graded responses are read last and apart from that, through helpers
 * that answer with nullopt, so trouble in them costs only the responses. Writing uses the current
 * keys alone, so an older finding changes form when it is saved.
 */
#include "model/document/InteractiveFinding.h"

#include "model/document/JsonReader.h"
#include "model/document/JsonWriter.h"

using namespace Qt::StringLiterals;

namespace {

using GradedResponses = QMap<QString, GradedResponseInfo>;

// All or nothing: one entry that does not read drops the whole map. An empty object gives an empty
// map, not nullopt, and so counts as read.
std::optional<GradedResponses> responsesMap(const JsonNode& json)
{
    if (json.type() != QJsonValue::Object)
        return std::nullopt;
    GradedResponses responses;
    for (const auto& [key, value] : json.members()) {
        JsonResult<GradedResponseInfo> info = GradedResponseInfo::fromJson(value);
        if (!info.ok())
            return std::nullopt;
        responses.insert(key, std::move(info).value());
    }
    return responses;
}

// The older form, a plain path per grade: {"0": "a.png"} becomes a response for "0" with that path
// and no description or image data. One value that is not a string drops the whole map.
std::optional<GradedResponses> imagePathsMap(const JsonNode& json)
{
    if (json.type() != QJsonValue::Object)
        return std::nullopt;
    GradedResponses responses;
    for (const auto& [key, value] : json.members()) {
        if (value.type() != QJsonValue::String)
            return std::nullopt;
        responses.insert(key, GradedResponseInfo{value.toString(), std::nullopt, std::nullopt});
    }
    return responses;
}

// An empty "gradedResponses" object already ends the search, so "gradedImages" is not used then. A
// map that mixes paths and objects fits neither older form and gives none.
std::optional<GradedResponses> readGradedResponses(const JsonReader& reader)
{
    if (std::optional<GradedResponses> current = responsesMap(reader.value("gradedResponses"_L1)))
        return current;
    const JsonNode legacy = reader.value("gradedImages"_L1);
    if (std::optional<GradedResponses> responses = responsesMap(legacy))
        return responses;
    return imagePathsMap(legacy);
}

void writeResponses(JsonWriter& writer, const GradedResponses& responses)
{
    writer.key("gradedResponses"_L1);
    writer.beginObject();
    // QMap runs in key order, so the output is the same whatever the insertion order. The keys
    // compare as text: "10" comes before "2".
    for (auto response = responses.constBegin(); response != responses.constEnd(); ++response) {
        writer.key(QStringView(response.key()));
        response.value().write(writer);
    }
    writer.endObject();
}

} // namespace

JsonResult<InteractiveFinding> InteractiveFinding::fromJson(const JsonNode& json)
{
    JsonReader reader(json);
    InteractiveFinding finding;
    finding.id = reader.string("id"_L1);
    finding.testName = reader.string("testName"_L1);
    finding.findingDescription = reader.string("findingDescription"_L1);
    finding.implications = reader.list("implications"_L1, &InteractiveImplication::fromJson);
    // Without an input the finding takes the default one, which asks for a side.
    finding.input = reader.optionalObject("input"_L1, &InteractiveFindingInput::fromJson).value_or(InteractiveFindingInput{});
    finding.isCritical = reader.optionalBoolean("isCritical"_L1).value_or(false);
    finding.clinicalRationale = reader.optionalString("clinicalRationale"_L1);
    finding.imageSize = reader.optionalRawValue("imageSize"_L1, interactiveImageSizeFromLabel);
    finding.imageAspectRatio = reader.optionalRawValue("imageAspectRatio"_L1, imageAspectRatioFromLabel);
    finding.includeInOutput = reader.optionalBoolean("includeInOutput"_L1).value_or(true);
    finding.reverseScore = reader.optionalBoolean("reverseScore"_L1).value_or(false);
    finding.category = reader.optionalString("category"_L1);
    // Skipped once a key above has failed, since the finding is lost by then and up to three
    // passes over the maps would be wasted.
    if (!reader.failed())
        finding.gradedResponses = readGradedResponses(reader);
    return reader.result(std::move(finding));
}

void InteractiveFinding::write(JsonWriter& writer) const
{
    writer.beginObject();
    writer.member("id"_L1, id);
    writer.member("testName"_L1, testName);
    writer.member("findingDescription"_L1, findingDescription);
    writer.arrayMember("implications"_L1, implications);
    writer.key("input"_L1);
    input.write(writer);
    writer.member("isCritical"_L1, isCritical);
    writer.optionalMember("clinicalRationale"_L1, clinicalRationale);
    // An empty map is still written, as an empty object, which keeps it distinct from no responses
    // when read back.
    if (gradedResponses)
        writeResponses(writer, *gradedResponses);
    if (imageSize)
        writer.member("imageSize"_L1, label(*imageSize));
    if (imageAspectRatio)
        writer.member("imageAspectRatio"_L1, label(*imageAspectRatio));
    writer.member("includeInOutput"_L1, includeInOutput);
    writer.member("reverseScore"_L1, reverseScore);
    writer.optionalMember("category"_L1, category);
    writer.endObject();
}
