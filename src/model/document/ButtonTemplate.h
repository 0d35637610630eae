#pragma once

#include "model/document/JsonResult.h"

#include <QString>
#include <QUuid>

#include <optional>

class JsonWriter;
class JsonNode;

// A button offered for insertion by the template library and the variables reference. Made
// on the fly and never stored by itself; its JSON travels as the text of a drag onto the
// canvas, where it becomes a real button.
struct ButtonTemplate {
    QUuid id;
    QString label;
    QString output;
    QString description;
    // The group it is listed under.
    QString category;
    double width = 0;
    double height = 0;
    std::optional<QString> colorHex;
    // Absent means automatic contrast.
    std::optional<QString> textColorHex;

    static JsonResult<ButtonTemplate> fromJson(const JsonNode& json);
    void write(JsonWriter& writer) const;
};
