#pragma once

#include "model/document/GradedFailureType.h"
#include "model/document/JsonResult.h"
#include "model/document/NumericThreshold.h"

#include <QList>

#include <optional>
#include <variant>

class JsonWriter;
class JsonNode;

// How a finding is answered. In JSON an object with one key naming the case.
struct InteractiveFindingInput {
    // Per side and per failure type, a count from 0 to maxAttempts.
    struct GradedBySide {
        qint64 maxAttempts = 0;
        QList<GradedFailureType> failureTypes;
        bool operator==(const GradedBySide& other) const = default;
    };
    // Yes or no; the answer that flags the finding, or absent when either answer does.
    struct YesNo {
        std::optional<bool> failingAnswer;
        bool operator==(const YesNo& other) const = default;
    };
    // A number, flagged when any threshold holds; an empty list never flags.
    struct Numeric {
        QList<NumericThreshold> thresholds;
        bool operator==(const Numeric& other) const = default;
    };
    // The answer is a side, left or right.
    struct SideSelect {
        bool operator==(const SideSelect& other) const = default;
    };

    std::variant<GradedBySide, YesNo, Numeric, SideSelect> answer = SideSelect{};

    // Tolerant of older files: a numeric object whose thresholds do not read, or are empty,
    // is read again in the older form with "flagIfAtOrAbove" and "flagIfAtOrBelow".
    static JsonResult<InteractiveFindingInput> fromJson(const JsonNode& json);
    void write(JsonWriter& writer) const;

    bool operator==(const InteractiveFindingInput& other) const = default;
};
