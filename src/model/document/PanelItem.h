#pragma once

#include "model/document/InteractiveFinding.h"
#include "model/document/JsonResult.h"
#include "model/text/OptionalText.h"

#include <QString>

#include <optional>
#include <variant>

class JsonWriter;
class JsonNode;

// One row of an interactive panel. In JSON an object with one key naming the case.
struct PanelItem {
    struct SectionHeading {
        QString id;
        QString title;
        bool operator==(const SectionHeading& other) const = default;
    };
    struct SectionBreak {
        QString id;
        bool operator==(const SectionBreak& other) const = default;
    };
    struct Image {
        QString id;
        QString imagePath;
        // The image's bytes as Base64; filled only inside exported panels.
        OptionalText imageData;
        bool operator==(const Image& other) const = default;
    };

    std::variant<InteractiveFinding, SectionHeading, SectionBreak, Image> row;

    // The finding's id for a finding, the row's own id otherwise.
    QString id() const;

    static JsonResult<PanelItem> fromJson(const JsonNode& json);
    // A finding row from a bare finding object, as older specifications list them.
    static JsonResult<PanelItem> findingFromJson(const JsonNode& json);
    void write(JsonWriter& writer) const;

    bool operator==(const PanelItem& other) const = default;
};
