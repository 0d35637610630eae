#pragma once

#include "model/document/JsonResult.h"

#include <QString>

class JsonWriter;
class JsonNode;

// One way in which a test graded by side can fail, counted per side.
struct GradedFailureType {
    QString id;
    QString label;
    qint64 weight = 0;

    static JsonResult<GradedFailureType> fromJson(const JsonNode& json);
    void write(JsonWriter& writer) const;

    bool operator==(const GradedFailureType& other) const = default;
};
