#include "model/document/HexColor.h"

#include "model/text/HexScan.h"
#include "model/text/Trimming.h"

#include <cmath>

namespace {

// The whole text as one unsigned hexadecimal number: digits only, after at most one sign
// ("+", or "-" for a value of zero). Callers pass at most eight characters.
std::optional<quint64> wholeHexNumber(QStringView text)
{
    const bool negative = text.startsWith(u'-');
    if (negative || text.startsWith(u'+'))
        text = text.sliced(1);
    if (text.isEmpty())
        return std::nullopt;
    quint64 value = 0;
    for (const QChar character : text) {
        const int digit = hexDigitValue(character.unicode());
        if (digit < 0)
            return std::nullopt;
        value = value << 4 | quint64(digit);
    }
    if (negative && value != 0)
        return std::nullopt;
    return value;
}

// From the 16-bit components in double precision; QColor's own fractions are floats.
int byteOf(quint16 component)
{
    return int(std::round(component / 65535.0 * 255.0));
}

QString twoHexDigits(int byte)
{
    return QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper();
}

QString hexText(const QColor& rgb, bool includeAlpha)
{
    const QRgba64 components = rgb.rgba64();
    QString text = u'#' + twoHexDigits(byteOf(components.red())) + twoHexDigits(byteOf(components.green()))
                   + twoHexDigits(byteOf(components.blue()));
    if (includeAlpha)
        text += twoHexDigits(byteOf(components.alpha()));
    return text;
}

} // namespace

std::optional<QColor> HexColor::color(const std::optional<QString>& hex)
{
    if (!hex)
        return std::nullopt;
    const QString trimmed = trimmedWhitespaceAndNewlines(*hex);
    QStringView digits(trimmed);
    if (digits.startsWith(u'#'))
        digits = digits.sliced(1);
    // The sign, when there is one, counts among the six or eight characters.
    if (digits.size() != 6 && digits.size() != 8)
        return std::nullopt;
    const std::optional<quint64> value = wholeHexNumber(digits);
    if (!value)
        return std::nullopt;
    if (digits.size() == 8)
        return QColor(int(*value >> 24 & 0xFF), int(*value >> 16 & 0xFF), int(*value >> 8 & 0xFF), int(*value & 0xFF));
    return QColor(int(*value >> 16 & 0xFF), int(*value >> 8 & 0xFF), int(*value & 0xFF));
}

std::optional<QString> HexColor::hexString(const QColor& color)
{
    if (!color.isValid())
        return std::nullopt;
    return hexText(color.toRgb(), false);
}

QString HexColor::pickedColorHexString(const QColor& color, bool includeAlpha)
{
    return hexText(color.isValid() ? color.toRgb() : color, includeAlpha);
}
