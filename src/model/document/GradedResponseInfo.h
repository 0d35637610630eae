#pragma once

#include "model/document/JsonResult.h"
#include "model/text/OptionalText.h"

#include <QString>

#include <optional>

class JsonWriter;
class JsonNode;

// The image and text shown for one grade of a finding.
struct GradedResponseInfo {
    QString imagePath;
    std::optional<QString> description;
    // The image file's bytes as Base64; filled only inside exported panels.
    OptionalText imageData;

    static JsonResult<GradedResponseInfo> fromJson(const JsonNode& json);
    void write(JsonWriter& writer) const;

    bool operator==(const GradedResponseInfo& other) const = default;
};
