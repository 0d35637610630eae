/*
 * Carries a questionnaire between its JSON object and a QuestionnaireSpec, leaving each question
 * to QuestionnaireItem's own fromJson().
 */
#include "model/document/QuestionnaireSpec.h"

#include "model/document/JsonReader.h"
#include "model/document/JsonWriter.h"

using namespace Qt::StringLiterals;

JsonResult<QuestionnaireSpec> QuestionnaireSpec::fromJson(const JsonNode& json)
{
    JsonReader reader(json);
    QuestionnaireSpec spec;
    spec.items = reader.list("items"_L1, &QuestionnaireItem::fromJson);
    // A failing critical item counts towards both thresholds: with 2 here and 4 for the total, two
    // failing critical items flag the questionnaire, while three failing items that are not
    // critical do not.
    spec.criticalFailThreshold = reader.integer("criticalFailThreshold"_L1);
    spec.totalFailThreshold = reader.integer("totalFailThreshold"_L1);
    spec.attributionText = reader.optionalString("attributionText"_L1);
    return reader.result(std::move(spec));
}

void QuestionnaireSpec::write(JsonWriter& writer) const
{
    writer.beginObject();
    writer.arrayMember("items"_L1, items);
    writer.member("criticalFailThreshold"_L1, criticalFailThreshold);
    writer.member("totalFailThreshold"_L1, totalFailThreshold);
    writer.optionalMember("attributionText"_L1, attributionText);
    writer.endObject();
}
