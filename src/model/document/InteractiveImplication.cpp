/*
 * Reads and writes one implication as a JSON object. The rule is stored as its raw value, so
 * interactiveSideRuleFromRawValue and rawValue must stay inverses of each other, or saved
 * implications would not read back the same.
 */
#include "model/document/InteractiveImplication.h"

#include "model/document/JsonReader.h"
#include "model/document/JsonWriter.h"

using namespace Qt::StringLiterals;

JsonResult<InteractiveImplication> InteractiveImplication::fromJson(const JsonNode& json)
{
    JsonReader reader(json);
    InteractiveImplication implication;
    implication.category = reader.string("category"_L1);
    implication.rule = reader.rawValue("rule"_L1, interactiveSideRuleFromRawValue);
    implication.weight = reader.integer("weight"_L1);
    return reader.result(std::move(implication));
}

void InteractiveImplication::write(JsonWriter& writer) const
{
    writer.beginObject();
    writer.member("category"_L1, category);
    writer.member("rule"_L1, rawValue(rule));
    writer.member("weight"_L1, weight);
    writer.endObject();
}
