/*
 * Converts a balance bar to and from a JSON object with the same two member names.
 */
#include "model/document/DisplayBarSpec.h"

#include "model/document/JsonReader.h"
#include "model/document/JsonWriter.h"

using namespace Qt::StringLiterals;

JsonResult<DisplayBarSpec> DisplayBarSpec::fromJson(const JsonNode& json)
{
    JsonReader reader(json);
    DisplayBarSpec bar;
    bar.label = reader.string("label"_L1);
    bar.sourceCategories = reader.optionalStringList("sourceCategories"_L1);
    return reader.result(std::move(bar));
}

void DisplayBarSpec::write(JsonWriter& writer) const
{
    writer.beginObject();
    writer.member("label"_L1, label);
    // Passed on as an optional, so that absence, meaning all categories, is not turned into an
    // empty list.
    writer.optionalMember("sourceCategories"_L1, sourceCategories);
    writer.endObject();
}
