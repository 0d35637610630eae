/*
 * Checks Base64 text and decodes it. Both functions share one alphabet test: decodeStrict rules
 * out a bad length, then foreign characters, before Qt's decoder sees the text, while
 * isAlphabetOrPadding only scans and accepts "=" anywhere.
 */
#include "exchange/Base64Text.h"

#include <array>

namespace Base64Text {

namespace {

bool isAlphabet(char16_t character)
{
    return (character >= u'A' && character <= u'Z') || (character >= u'a' && character <= u'z')
        || (character >= u'0' && character <= u'9') || character == u'+' || character == u'/';
}

} // namespace

std::optional<QByteArray> decodeStrict(const QString& text)
{
    const qsizetype length = text.size();
    if (length % 4 != 0)
        return std::nullopt;
    qsizetype padding = 0;
    // At most two trailing "=" count as padding. "QUI=" has one, so three characters are tested
    // below; "Q===" counts two, and the "=" left at index 1 is refused.
    if (length > 0 && text.at(length - 1) == QLatin1Char('='))
        padding = (length > 1 && text.at(length - 2) == QLatin1Char('=')) ? 2 : 1;
    for (qsizetype index = 0; index < length - padding; ++index) {
        if (!isAlphabet(text.at(index).unicode()))
            return std::nullopt;
    }
    // Each character is ASCII by now, so the conversion to Latin-1 loses nothing.
    const QByteArray::FromBase64Result decoded
        = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return decoded.decoded;
}

bool isAlphabetOrPadding(const QString& text)
{
    // A table rather than comparisons: exports run this over megabytes of pictures.
    static const std::array<bool, 128> allowed = [] {
        std::array<bool, 128> table{};
        for (char16_t unit = 0; unit < 128; ++unit)
            table[unit] = isAlphabet(unit) || unit == u'=';
        return table;
    }();
    const char16_t* units = reinterpret_cast<const char16_t*>(text.utf16());
    bool inside = true;
    for (qsizetype index = 0; index < text.size(); ++index) {
        const char16_t unit = units[index];
        // Gathers the verdict without leaving early; the mask keeps the index within the table's
        // 128 entries.
        inside &= unit < 128 && allowed[unit & 127];
    }
    return inside;
}

} // namespace Base64Text
