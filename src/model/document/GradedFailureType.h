#pragma once

#include "model/document/JsonResult.h"

#include <QString>

class JsonWriter;
class QJsonValue;

// One way in which a test graded by side can fail, counted per side.
struct GradedFailureType {
    QString id;
    QString label;
    qint64 weight = 0;

    static JsonResult<GradedFailureType> fromJson(const QJsonValue& json);
    void write(JsonWriter& writer) const;

    bool operator==(const GradedFailureType& other) const = default;
};
