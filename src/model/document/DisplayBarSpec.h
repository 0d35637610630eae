#pragma once

#include "model/document/JsonResult.h"

#include <QString>
#include <QStringList>

#include <optional>

class JsonWriter;
class JsonNode;

// One balance bar of an interactive panel; its label is also its identity.
struct DisplayBarSpec {
    QString label;
    // The categories whose balances the bar adds up; absent means all.
    std::optional<QStringList> sourceCategories;

    static JsonResult<DisplayBarSpec> fromJson(const JsonNode& json);
    void write(JsonWriter& writer) const;

    bool operator==(const DisplayBarSpec& other) const = default;
};
