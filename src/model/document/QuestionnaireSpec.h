#pragma once

#include "model/document/JsonResult.h"
#include "model/document/QuestionnaireItem.h"

#include <QList>
#include <QString>

#include <optional>

class JsonWriter;
class JsonNode;

// The questions of a questionnaire panel and the two counts that flag it as a whole.
struct QuestionnaireSpec {
    QList<QuestionnaireItem> items;
    // Flagged when at least this many critical items fail.
    qint64 criticalFailThreshold = 0;
    // Flagged when at least this many items of any kind fail.
    qint64 totalFailThreshold = 0;
    std::optional<QString> attributionText;

    static JsonResult<QuestionnaireSpec> fromJson(const JsonNode& json);
    void write(JsonWriter& writer) const;

    bool operator==(const QuestionnaireSpec& other) const = default;
};
