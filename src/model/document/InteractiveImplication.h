#pragma once

#include "model/document/DocumentEnums.h"
#include "model/document/JsonResult.h"

#include <QString>

class JsonWriter;
class JsonNode;

// What a positive answer of a finding adds: `weight` to `category`, on the side `rule` picks.
struct InteractiveImplication {
    QString category;
    InteractiveSideRule rule = InteractiveSideRule::sameSide;
    qint64 weight = 0;

    static JsonResult<InteractiveImplication> fromJson(const JsonNode& json);
    void write(JsonWriter& writer) const;

    bool operator==(const InteractiveImplication& other) const = default;
};
