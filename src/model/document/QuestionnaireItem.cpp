#include "model/document/QuestionnaireItem.h"

#include "model/document/JsonReader.h"
#include "model/document/JsonWriting.h"

using namespace Qt::StringLiterals;

JsonResult<QuestionnaireItem> QuestionnaireItem::fromJson(const QJsonValue& json)
{
    JsonReader reader(json);
    QuestionnaireItem item;
    item.id = reader.string("id"_L1);
    item.text = reader.string("text"_L1);
    item.isCritical = reader.boolean("isCritical"_L1);
    item.answerType = reader.rawValue("answerType"_L1, questionnaireAnswerTypeFromRawValue);
    item.failingAnswer = reader.optionalBoolean("failingAnswer"_L1);
    item.flagIfAtOrAbove = reader.optionalNumber("flagIfAtOrAbove"_L1);
    item.flagIfAtOrBelow = reader.optionalNumber("flagIfAtOrBelow"_L1);
    return reader.result(std::move(item));
}

QJsonObject QuestionnaireItem::toJson() const
{
    QJsonObject json;
    json.insert("id"_L1, id);
    json.insert("text"_L1, text);
    json.insert("isCritical"_L1, isCritical);
    json.insert("answerType"_L1, rawValue(answerType));
    insertIfPresent(json, "failingAnswer"_L1, failingAnswer);
    insertIfPresent(json, "flagIfAtOrAbove"_L1, flagIfAtOrAbove);
    insertIfPresent(json, "flagIfAtOrBelow"_L1, flagIfAtOrBelow);
    return json;
}
