#pragma once

#include "model/document/ButtonTemplate.h"

#include <QString>

#include <optional>

// The text a button template travels in when it is dragged onto the canvas:
// "<template JSON>||<width>||<height>". The template library writes it, the canvas reads it.
struct TemplateDropPayload {
    static constexpr double defaultWidth = 60;
    static constexpr double defaultHeight = 30;

    ButtonTemplate buttonTemplate;
    // The size of the new button; the template's own width and height play no part.
    double width = defaultWidth;
    double height = defaultHeight;

    // Splits at the last two separators, so a "||" inside the template's texts stays in its
    // JSON. A size must be one number as a whole in the C locale; one that is not, or one that
    // is not finite, gives the default. None when the template does not decode.
    static std::optional<TemplateDropPayload> read(const QString& text);
};
