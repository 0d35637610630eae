#pragma once

#include "model/document/GradedResponseInfo.h"
#include "model/document/InteractiveFindingInput.h"
#include "model/document/InteractiveImplication.h"
#include "model/document/JsonResult.h"
#include "model/settings/SettingsEnums.h"

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

class JsonWriter;
class JsonNode;

// One test of an interactive examination sheet, identified by its id.
struct InteractiveFinding {
    QString id;
    QString testName;
    QString findingDescription;
    QList<InteractiveImplication> implications;
    InteractiveFindingInput input;
    // Counts toward the critical thresholds.
    bool isCritical = false;
    std::optional<QString> clinicalRationale;
    // Image and text per grade, keyed by the grade as text ("0", "1", ..., "L", "yes", ...).
    std::optional<QMap<QString, GradedResponseInfo>> gradedResponses;
    // Absent: the global settings apply.
    std::optional<InteractiveImageSize> imageSize;
    std::optional<ImageAspectRatio> imageAspectRatio;
    bool includeInOutput = true;
    // The finding contributes its highest grade minus the chosen one.
    bool reverseScore = false;
    // The category of the per-category tallies, apart from the implications' categories.
    std::optional<QString> category;

    // The graded responses never fail a finding: when "gradedResponses" does not read, the
    // older "gradedImages" is tried, as responses or as plain image paths, else none.
    static JsonResult<InteractiveFinding> fromJson(const JsonNode& json);
    void write(JsonWriter& writer) const;

    bool operator==(const InteractiveFinding& other) const = default;
};
