#pragma once

#include <QColor>
#include <QString>

#include <optional>

// Colours as the documents store them, "#" and two hexadecimal digits each for red, green
// and blue, optionally followed by two for opacity. This is the strict reader, used for
// accent colours, swatches and menus, and the two writers. Buttons read their colours
// leniently (PanelButton::colorFromHex), so the same text can differ between a swatch and
// the canvas.
class HexColor {
public:
    // Trimmed of blanks and line breaks, one leading "#" dropped, the rest read in full as
    // hexadecimal: six characters are opaque red, green and blue, eight add the opacity last.
    // Anything else, and no text, gives none.
    static std::optional<QColor> color(const std::optional<QString>& hex);

    // "#RRGGBB" with components rounded half away from zero; none for an invalid colour.
    static std::optional<QString> hexString(const QColor& color);

    // As a colour picked in the colour dialog is stored: "#RRGGBB", or "#RRGGBBAA" with
    // `includeAlpha`. Always a text; an invalid colour writes its zero components.
    static QString pickedColorHexString(const QColor& color, bool includeAlpha);
};
