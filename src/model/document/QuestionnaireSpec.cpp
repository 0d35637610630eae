#include "model/document/QuestionnaireSpec.h"

#include "model/document/JsonReader.h"
#include "model/document/JsonWriting.h"

using namespace Qt::StringLiterals;

JsonResult<QuestionnaireSpec> QuestionnaireSpec::fromJson(const QJsonValue& json)
{
    JsonReader reader(json);
    QuestionnaireSpec spec;
    spec.items = reader.list("items"_L1, &QuestionnaireItem::fromJson);
    spec.criticalFailThreshold = reader.integer("criticalFailThreshold"_L1);
    spec.totalFailThreshold = reader.integer("totalFailThreshold"_L1);
    spec.attributionText = reader.optionalString("attributionText"_L1);
    return reader.result(std::move(spec));
}

QJsonObject QuestionnaireSpec::toJson() const
{
    QJsonObject json;
    json.insert("items"_L1, jsonArray(items));
    json.insert("criticalFailThreshold"_L1, criticalFailThreshold);
    json.insert("totalFailThreshold"_L1, totalFailThreshold);
    insertIfPresent(json, "attributionText"_L1, attributionText);
    return json;
}
