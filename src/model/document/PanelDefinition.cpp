/*
 * Turns one panel into a JSON object and back. fromJson() fills a local panel through one
 * JsonReader and ends in result(), the one place where a failed read can reach the caller. write()
 * uses the same keys, so a key renamed in one must be renamed in the other.
 */
#include "model/document/PanelDefinition.h"

#include "model/document/JsonReader.h"
#include "model/document/JsonWriter.h"

using namespace Qt::StringLiterals;

JsonResult<PanelDefinition> PanelDefinition::fromJson(const JsonNode& json)
{
    JsonReader reader(json);
    PanelDefinition panel;
    panel.id = reader.string("id"_L1);
    panel.title = reader.string("title"_L1);
    panel.accentHex = reader.optionalString("accentHex"_L1);
    panel.buttons = reader.list("buttons"_L1, &PanelButton::fromJson);
    // Absent here means standard, and absent isHiddenFromNavigation below means false. write()
    // puts both out regardless, so a panel read without them gains the two keys when written.
    panel.kind = reader.optionalRawValue("kind"_L1, panelKindFromRawValue).value_or(PanelKind::standard);
    panel.interactiveSpec = reader.optionalObject("interactiveSpec"_L1, &InteractivePanelSpec::fromJson);
    panel.questionnaireSpec = reader.optionalObject("questionnaireSpec"_L1, &QuestionnaireSpec::fromJson);
    panel.isHiddenFromNavigation = reader.optionalBoolean("isHiddenFromNavigation"_L1).value_or(false);
    return reader.result(std::move(panel));
}

void PanelDefinition::write(JsonWriter& writer) const
{
    writer.beginObject();
    writer.member("id"_L1, id);
    writer.member("title"_L1, title);
    writer.optionalMember("accentHex"_L1, accentHex);
    writer.arrayMember("buttons"_L1, buttons);
    writer.member("kind"_L1, rawValue(kind));
    // The key is written only together with its value, so a panel without the specification has no
    // such member.
    if (interactiveSpec) {
        writer.key("interactiveSpec"_L1);
        interactiveSpec->write(writer);
    }
    if (questionnaireSpec) {
        writer.key("questionnaireSpec"_L1);
        questionnaireSpec->write(writer);
    }
    writer.member("isHiddenFromNavigation"_L1, isHiddenFromNavigation);
    writer.endObject();
}
