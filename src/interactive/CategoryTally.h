#pragma once

#include <QString>

#include <optional>

// How many findings of one category (the findings' own category) are flagged, with the label
// of the category threshold that holds for that number.
struct CategoryTally {
    QString category;
    qint64 flagged = 0;
    qint64 total = 0;
    std::optional<QString> label = std::nullopt;

    bool operator==(const CategoryTally& other) const = default;
};
