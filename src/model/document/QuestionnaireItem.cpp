/*
 * Carries one question between its JSON object and a QuestionnaireItem, with the same keys both
 * ways. The optional fields are read whatever the answer type is, so limits on a yes/no item
 * survive being read and written.
 */
#include "model/document/QuestionnaireItem.h"

#include "model/document/JsonReader.h"
#include "model/document/JsonWriter.h"

using namespace Qt::StringLiterals;

JsonResult<QuestionnaireItem> QuestionnaireItem::fromJson(const JsonNode& json)
{
    JsonReader reader(json);
    QuestionnaireItem item;
    item.id = reader.string("id"_L1);
    item.text = reader.string("text"_L1);
    item.isCritical = reader.boolean("isCritical"_L1);
    item.answerType = reader.rawValue("answerType"_L1, questionnaireAnswerTypeFromRawValue);
    // Kept optional rather than defaulted to false, because false has a meaning of its own: the
    // answer no fails.
    item.failingAnswer = reader.optionalBoolean("failingAnswer"_L1);
    // The two limits are independent: with 10 here and 2 below, answers of 10 or 2 fail and 5
    // passes.
    item.flagIfAtOrAbove = reader.optionalNumber("flagIfAtOrAbove"_L1);
    item.flagIfAtOrBelow = reader.optionalNumber("flagIfAtOrBelow"_L1);
    return reader.result(std::move(item));
}

void QuestionnaireItem::write(JsonWriter& writer) const
{
    writer.beginObject();
    writer.member("id"_L1, id);
    writer.member("text"_L1, text);
    writer.member("isCritical"_L1, isCritical);
    writer.member("answerType"_L1, rawValue(answerType));
    writer.optionalMember("failingAnswer"_L1, failingAnswer);
    writer.optionalMember("flagIfAtOrAbove"_L1, flagIfAtOrAbove);
    writer.optionalMember("flagIfAtOrBelow"_L1, flagIfAtOrBelow);
    writer.endObject();
}
