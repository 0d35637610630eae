#include "model/document/PanelDefinition.h"

#include "model/document/JsonReader.h"
#include "model/document/JsonWriting.h"

using namespace Qt::StringLiterals;

JsonResult<PanelDefinition> PanelDefinition::fromJson(const QJsonValue& json)
{
    JsonReader reader(json);
    PanelDefinition panel;
    panel.id = reader.string("id"_L1);
    panel.title = reader.string("title"_L1);
    panel.accentHex = reader.optionalString("accentHex"_L1);
    panel.buttons = reader.list("buttons"_L1, &PanelButton::fromJson);
    panel.kind = reader.optionalRawValue("kind"_L1, panelKindFromRawValue).value_or(PanelKind::standard);
    panel.interactiveSpec = reader.optionalObject("interactiveSpec"_L1, &InteractivePanelSpec::fromJson);
    panel.questionnaireSpec = reader.optionalObject("questionnaireSpec"_L1, &QuestionnaireSpec::fromJson);
    panel.isHiddenFromNavigation = reader.optionalBoolean("isHiddenFromNavigation"_L1).value_or(false);
    return reader.result(std::move(panel));
}

QJsonObject PanelDefinition::toJson() const
{
    QJsonObject json;
    json.insert("id"_L1, id);
    json.insert("title"_L1, title);
    insertIfPresent(json, "accentHex"_L1, accentHex);
    json.insert("buttons"_L1, jsonArray(buttons));
    json.insert("kind"_L1, rawValue(kind));
    if (interactiveSpec)
        json.insert("interactiveSpec"_L1, interactiveSpec->toJson());
    if (questionnaireSpec)
        json.insert("questionnaireSpec"_L1, questionnaireSpec->toJson());
    json.insert("isHiddenFromNavigation"_L1, isHiddenFromNavigation);
    return json;
}
