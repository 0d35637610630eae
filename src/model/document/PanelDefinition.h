#pragma once

#include "model/document/DocumentEnums.h"
#include "model/document/InteractivePanelSpec.h"
#include "model/document/JsonResult.h"
#include "model/document/OutOfLineOptional.h"
#include "model/document/PanelButton.h"
#include "model/document/QuestionnaireSpec.h"

#include <QList>
#include <QString>

#include <optional>

class JsonWriter;
class JsonNode;

// One panel. The store keeps the panels as an ordered list of these (the order of the
// navigation bar), and every stored form of a panel is this JSON object.
//
// The kind says which specification the panel needs, but any combination reads and writes
// unchanged: the views decide what a panel without the one it needs shows.
struct PanelDefinition {
    // Made as an upper-case UUID text; any text is accepted when read.
    QString id;
    QString title;
    // Read with the strict colour reader (HexColor::color).
    std::optional<QString> accentHex;
    QList<PanelButton> buttons;
    PanelKind kind = PanelKind::standard;
    // Held out of line: most panels have neither, and each is large.
    OutOfLineOptional<InteractivePanelSpec> interactiveSpec;
    OutOfLineOptional<QuestionnaireSpec> questionnaireSpec;
    bool isHiddenFromNavigation = false;

    static JsonResult<PanelDefinition> fromJson(const JsonNode& json);
    void write(JsonWriter& writer) const;

    bool operator==(const PanelDefinition& other) const = default;
};
