#include "exchange/Base64Text.h"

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
    if (length > 0 && text.at(length - 1) == QLatin1Char('='))
        padding = (length > 1 && text.at(length - 2) == QLatin1Char('=')) ? 2 : 1;
    for (qsizetype index = 0; index < length - padding; ++index) {
        if (!isAlphabet(text.at(index).unicode()))
            return std::nullopt;
    }
    const QByteArray::FromBase64Result decoded
        = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return decoded.decoded;
}

} // namespace Base64Text
