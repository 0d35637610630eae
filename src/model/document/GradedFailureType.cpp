#include "model/document/GradedFailureType.h"

#include "model/document/JsonReader.h"

using namespace Qt::StringLiterals;

JsonResult<GradedFailureType> GradedFailureType::fromJson(const QJsonValue& json)
{
    JsonReader reader(json);
    GradedFailureType failureType;
    failureType.id = reader.string("id"_L1);
    failureType.label = reader.string("label"_L1);
    failureType.weight = reader.integer("weight"_L1);
    return reader.result(std::move(failureType));
}

QJsonObject GradedFailureType::toJson() const
{
    QJsonObject json;
    json.insert("id"_L1, id);
    json.insert("label"_L1, label);
    json.insert("weight"_L1, weight);
    return json;
}
