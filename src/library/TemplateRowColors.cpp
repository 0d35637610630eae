#include "library/TemplateRowColors.h"

#include "model/text/HexScan.h"
#include "model/text/Trimming.h"

namespace TemplateRowColors {

namespace {

// The system blue of the platform the previews were first drawn on.
const QColor standardBlue = QColor::fromRgb(0, 122, 255);

} // namespace

std::optional<QColor> colorFromHex(const std::optional<QString>& hex)
{
    if (!hex)
        return std::nullopt;
    QString digits = trimmedWhitespaceAndNewlines(*hex);
    digits.remove(u'#');
    const std::optional<quint64> number = scanHexInteger(digits);
    if (!number)
        return std::nullopt;
    return QColor::fromRgb(int((*number >> 16) & 0xFF), int((*number >> 8) & 0xFF), int(*number & 0xFF));
}

QColor background(const std::optional<QString>& colorHex)
{
    return colorFromHex(colorHex).value_or(standardBlue);
}

QColor text(const std::optional<QString>& colorHex, const std::optional<QString>& textColorHex)
{
    if (const std::optional<QColor> chosen = colorFromHex(textColorHex))
        return *chosen;
    const std::optional<QColor> fill = colorFromHex(colorHex);
    if (!fill)
        return Qt::white;
    const double brightness = (0.299 * fill->red() + 0.587 * fill->green() + 0.114 * fill->blue()) / 255;
    return brightness > 0.5 ? Qt::black : Qt::white;
}

} // namespace TemplateRowColors
