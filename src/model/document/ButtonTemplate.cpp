/*
 * Converts a template to and from a flat JSON object. Both directions must keep the same member
 * names, or a dragged template would not be read back as it was written. Reading goes through one
 * JsonReader, whose result() is asked last, after all fields have been read.
 */
#include "model/document/ButtonTemplate.h"

#include "model/document/JsonReader.h"
#include "model/document/JsonWriter.h"
#include "model/text/UuidText.h"

using namespace Qt::StringLiterals;

JsonResult<ButtonTemplate> ButtonTemplate::fromJson(const JsonNode& json)
{
    JsonReader reader(json);
    ButtonTemplate result;
    result.id = reader.uuid("id"_L1);
    result.label = reader.string("label"_L1);
    result.output = reader.string("output"_L1);
    result.description = reader.string("description"_L1);
    result.category = reader.string("category"_L1);
    result.width = reader.number("width"_L1);
    result.height = reader.number("height"_L1);
    // Both colours stay optional in each direction, so an absent text colour keeps its meaning of
    // automatic contrast.
    result.colorHex = reader.optionalString("colorHex"_L1);
    result.textColorHex = reader.optionalString("textColorHex"_L1);
    return reader.result(std::move(result));
}

void ButtonTemplate::write(JsonWriter& writer) const
{
    writer.beginObject();
    writer.member("id"_L1, uuidText(id));
    writer.member("label"_L1, label);
    writer.member("output"_L1, output);
    writer.member("description"_L1, description);
    writer.member("category"_L1, category);
    writer.member("width"_L1, width);
    writer.member("height"_L1, height);
    writer.optionalMember("colorHex"_L1, colorHex);
    writer.optionalMember("textColorHex"_L1, textColorHex);
    writer.endObject();
}
