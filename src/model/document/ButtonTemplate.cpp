#include "model/document/ButtonTemplate.h"

#include "model/document/JsonReader.h"
#include "model/document/JsonWriting.h"
#include "model/text/UuidText.h"

using namespace Qt::StringLiterals;

JsonResult<ButtonTemplate> ButtonTemplate::fromJson(const QJsonValue& json)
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
    result.colorHex = reader.optionalString("colorHex"_L1);
    result.textColorHex = reader.optionalString("textColorHex"_L1);
    return reader.result(std::move(result));
}

QJsonObject ButtonTemplate::toJson() const
{
    QJsonObject json;
    json.insert("id"_L1, uuidText(id));
    json.insert("label"_L1, label);
    json.insert("output"_L1, output);
    json.insert("description"_L1, description);
    json.insert("category"_L1, category);
    json.insert("width"_L1, width);
    json.insert("height"_L1, height);
    insertIfPresent(json, "colorHex"_L1, colorHex);
    insertIfPresent(json, "textColorHex"_L1, textColorHex);
    return json;
}
