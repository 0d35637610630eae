#pragma once

#include "model/document/DocumentEnums.h"
#include "model/document/JsonResult.h"

#include <QString>

#include <optional>

class JsonWriter;
class JsonNode;

// One question of a questionnaire. The optional fields are not tied to the answer type: the
// item editor writes failingAnswer for yes/no items and the limits for numeric ones.
struct QuestionnaireItem {
    QString id;
    QString text;
    // Also counts towards the questionnaire's critical threshold.
    bool isCritical = false;
    QuestionnaireAnswerType answerType = QuestionnaireAnswerType::yesNo;
    // The yes/no answer that counts as failing (true for yes).
    std::optional<bool> failingAnswer;
    // A numeric answer at or above, or at or below, these fails.
    std::optional<double> flagIfAtOrAbove;
    std::optional<double> flagIfAtOrBelow;

    static JsonResult<QuestionnaireItem> fromJson(const JsonNode& json);
    void write(JsonWriter& writer) const;

    bool operator==(const QuestionnaireItem& other) const = default;
};
