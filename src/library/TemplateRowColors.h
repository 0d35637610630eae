#pragma once

#include <QColor>
#include <QString>

#include <optional>

// The colours of the template library's previews. They read hex texts more loosely than the
// canvas and weigh brightness differently (0.299, 0.587, 0.114 against 0.5), so a preview and
// the button made from it may show different label colours.
namespace TemplateRowColors {

// Trimmed of blanks and line breaks, every "#" dropped, the rest scanned as one hexadecimal
// number whose low 24 bits are red, green and blue ("FFF" is (0, 15, 255)). None without a digit.
std::optional<QColor> colorFromHex(const std::optional<QString>& hex);
// The colour read, else the platform's standard blue.
QColor background(const std::optional<QString>& colorHex);
// The text colour read, else black on a background brighter than half, else white.
QColor text(const std::optional<QString>& colorHex, const std::optional<QString>& textColorHex);

} // namespace TemplateRowColors
