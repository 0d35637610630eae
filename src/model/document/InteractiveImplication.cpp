#include "model/document/InteractiveImplication.h"

#include "model/document/JsonReader.h"

using namespace Qt::StringLiterals;

JsonResult<InteractiveImplication> InteractiveImplication::fromJson(const QJsonValue& json)
{
    JsonReader reader(json);
    InteractiveImplication implication;
    implication.category = reader.string("category"_L1);
    implication.rule = reader.rawValue("rule"_L1, interactiveSideRuleFromRawValue);
    implication.weight = reader.integer("weight"_L1);
    return reader.result(std::move(implication));
}

QJsonObject InteractiveImplication::toJson() const
{
    QJsonObject json;
    json.insert("category"_L1, category);
    json.insert("rule"_L1, rawValue(rule));
    json.insert("weight"_L1, weight);
    return json;
}
