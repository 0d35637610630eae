#pragma once

#include <QString>

#include <optional>

// Editors hand over an empty field for "none"; the panels file leaves such a field out.
inline std::optional<QString> absentWhenEmpty(const std::optional<QString>& text)
{
    return text && !text->isEmpty() ? text : std::nullopt;
}
