/*
 * Reads and writes the image and text of one grade as a JSON object. The image path is read as a
 * required text and the other two as optional ones, so an entry that is a bare path does not read
 * here; InteractiveFinding handles that older shape itself.
 */
#include "model/document/GradedResponseInfo.h"

#include "model/document/JsonReader.h"
#include "model/document/JsonWriter.h"

using namespace Qt::StringLiterals;

JsonResult<GradedResponseInfo> GradedResponseInfo::fromJson(const JsonNode& json)
{
    JsonReader reader(json);
    GradedResponseInfo info;
    info.imagePath = reader.string("imagePath"_L1);
    info.description = reader.optionalString("description"_L1);
    info.imageData = reader.optionalString("imageData"_L1);
    return reader.result(std::move(info));
}

void GradedResponseInfo::write(JsonWriter& writer) const
{
    writer.beginObject();
    writer.member("imagePath"_L1, imagePath);
    writer.optionalMember("description"_L1, description);
    writer.optionalMember("imageData"_L1, imageData);
    writer.endObject();
}
