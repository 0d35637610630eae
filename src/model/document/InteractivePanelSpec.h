#pragma once

#include "model/document/CategoryThreshold.h"
#include "model/document/DisplayBarSpec.h"
#include "model/document/JsonResult.h"
#include "model/document/NumericThreshold.h"
#include "model/document/PanelItem.h"
#include "model/text/OptionalText.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class JsonWriter;
class JsonNode;

// The definition of an interactive panel: its rows, the categories and balance bars, the
// interpretation thresholds and the settings of the review text. A default-made value is
// the empty specification a new interactive panel starts with.
struct InteractivePanelSpec {
    QList<PanelItem> items;
    // Absent: categories in order of first appearance.
    std::optional<QStringList> categoryOrder;
    // Absent: one bar per category.
    std::optional<QList<DisplayBarSpec>> displayBars;
    QList<NumericThreshold> criticalThresholds;
    QList<NumericThreshold> totalThresholds;
    QList<CategoryThreshold> categoryThresholds;
    std::optional<QString> attributionText;
    OptionalText referenceImagePath;
    // The reference image's bytes as Base64; filled only inside exported panels.
    OptionalText referenceImageData;
    bool displayVisualSummary = true;
    // Hides numeric grades and the score bar, for use in front of the client.
    bool hideValues = false;
    bool includeDescription = false;
    bool includeRationaleInReview = false;
    std::optional<QString> reviewPrefix;
    std::optional<QString> reviewSuffix;

    // The findings among the rows, in row order.
    QList<InteractiveFinding> findings() const;

    // Also reads older files: a bare "findings" array instead of "items", and single or
    // count thresholds ("criticalThreshold", "criticalFailThreshold" and the total ones) in
    // place of the threshold lists. An older key is consulted only when the newer one is
    // absent or null, never when it is malformed.
    static JsonResult<InteractivePanelSpec> fromJson(const JsonNode& json);
    void write(JsonWriter& writer) const;

    bool operator==(const InteractivePanelSpec& other) const = default;
};
