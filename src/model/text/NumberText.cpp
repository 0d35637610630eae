#include "model/text/NumberText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>

#include <locale.h>

namespace {

// strtod follows the process locale, which Qt sets from the environment; a locale of our
// own keeps "." the decimal point everywhere.
locale_t cLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return locale;
}

bool isAsciiSpace(char16_t character)
{
    return character == u' ' || (character >= u'\t' && character <= u'\r');
}

} // namespace

std::optional<double> parseNumber(QStringView text)
{
    if (text.isEmpty() || isAsciiSpace(text.front().unicode()))
        return std::nullopt;
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar character : text) {
        const char16_t code = character.unicode();
        if (code == 0 || code > 0x7F)
            return std::nullopt;
        bytes.append(char(code));
    }
    char* end = nullptr;
    const double value = strtod_l(bytes.constData(), &end, cLocale());
    if (end != bytes.constData() + bytes.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<qint64> parseInteger(QStringView text)
{
    qsizetype index = 0;
    bool negative = false;
    if (!text.isEmpty() && (text.front() == u'+' || text.front() == u'-')) {
        negative = text.front() == u'-';
        index = 1;
    }
    if (index == text.size())
        return std::nullopt;
    // Accumulated as a negative number, whose range reaches one further than the positive.
    qint64 value = 0;
    for (; index < text.size(); ++index) {
        const char16_t code = text[index].unicode();
        if (code < u'0' || code > u'9')
            return std::nullopt;
        if (__builtin_mul_overflow(value, 10, &value) || __builtin_sub_overflow(value, qint64(code - u'0'), &value))
            return std::nullopt;
    }
    if (negative)
        return value;
    if (value == std::numeric_limits<qint64>::min())
        return std::nullopt;
    return -value;
}

QString formatFixed(double value, int decimals)
{
    // The longest fixed text of a double: sign, 309 integer digits, point and the decimals.
    std::array<char, 1 + 309 + 1 + 20> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed,
                                      std::clamp(decimals, 0, 20));
    return QString::fromLatin1(buffer.data(), result.ptr - buffer.data());
}

QString shortestNumberText(double value)
{
    // The decimal form is kept for what doubles count exactly: integers up to 2^53.
    constexpr double largestDecimal = 9007199254740992.0;
    std::array<char, 64> buffer{};
    const bool exponentForm = std::isfinite(value) && value != 0
                              && (std::fabs(value) < 1e-4 || std::fabs(value) > largestDecimal);
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      exponentForm ? std::chars_format::scientific : std::chars_format::fixed);
    QString text = QString::fromLatin1(buffer.data(), result.ptr - buffer.data());
    if (std::isfinite(value) && !exponentForm && !text.contains(QLatin1Char('.')))
        text += QStringLiteral(".0");
    return text;
}

QString wholeOrShortestNumberText(double value)
{
    // 2^63: the first double past the signed 64-bit range.
    constexpr double integerLimit = 9223372036854775808.0;
    if (value == std::round(value) && value >= -integerLimit && value < integerLimit)
        return QString::number(qint64(value));
    return shortestNumberText(value);
}
