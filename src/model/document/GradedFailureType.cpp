/*
 * Reads and writes one failure type as a JSON object with three keys, the same in both directions.
 * The fields are read in turn through one JsonReader, and its result() settles at the end whether
 * the value or a failure comes back.
 */
#include "model/document/GradedFailureType.h"

#include "model/document/JsonReader.h"
#include "model/document/JsonWriter.h"

using namespace Qt::StringLiterals;

JsonResult<GradedFailureType> GradedFailureType::fromJson(const JsonNode& json)
{
    JsonReader reader(json);
    GradedFailureType failureType;
    failureType.id = reader.string("id"_L1);
    failureType.label = reader.string("label"_L1);
    failureType.weight = reader.integer("weight"_L1);
    return reader.result(std::move(failureType));
}

void GradedFailureType::write(JsonWriter& writer) const
{
    writer.beginObject();
    writer.member("id"_L1, id);
    writer.member("label"_L1, label);
    writer.member("weight"_L1, weight);
    writer.endObject();
}
