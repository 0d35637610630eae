#include "model/document/DisplayBarSpec.h"

#include "model/document/JsonReader.h"
#include "model/document/JsonWriting.h"

using namespace Qt::StringLiterals;

JsonResult<DisplayBarSpec> DisplayBarSpec::fromJson(const QJsonValue& json)
{
    JsonReader reader(json);
    DisplayBarSpec bar;
    bar.label = reader.string("label"_L1);
    bar.sourceCategories = reader.optionalStringList("sourceCategories"_L1);
    return reader.result(std::move(bar));
}

QJsonObject DisplayBarSpec::toJson() const
{
    QJsonObject json;
    json.insert("label"_L1, label);
    insertIfPresent(json, "sourceCategories"_L1, sourceCategories);
    return json;
}
