#pragma once

#include <optional>

// The include switches of the review sheet; an absent one takes the sheet definition's own
// setting (description, rationale) or includes the text (prefix, suffix).
struct ReviewTextSwitches {
    std::optional<bool> includeDescription = std::nullopt;
    std::optional<bool> includeRationale = std::nullopt;
    std::optional<bool> includePrefix = std::nullopt;
    std::optional<bool> includeSuffix = std::nullopt;
};
