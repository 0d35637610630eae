#include "model/document/NumericThreshold.h"

#include "model/document/JsonReader.h"

using namespace Qt::StringLiterals;

JsonResult<NumericThreshold> NumericThreshold::fromJson(const QJsonValue& json)
{
    JsonReader reader(json);
    NumericThreshold threshold;
    threshold.op = reader.rawValue("op"_L1, numericOperatorFromRawValue);
    threshold.value = reader.number("value"_L1);
    threshold.label = reader.optionalString("label"_L1).value_or(QString());
    return reader.result(std::move(threshold));
}

QJsonObject NumericThreshold::toJson() const
{
    QJsonObject json;
    json.insert("op"_L1, rawValue(op));
    json.insert("value"_L1, value);
    if (!label.isEmpty())
        json.insert("label"_L1, label);
    return json;
}

bool operator==(const NumericThreshold& a, const NumericThreshold& b)
{
    return a.op == b.op && a.value == b.value && a.label == b.label;
}
