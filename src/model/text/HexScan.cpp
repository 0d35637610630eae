#include "model/text/HexScan.h"

#include "model/text/Trimming.h"

#include <limits>

std::optional<quint64> scanHexInteger(QStringView text)
{
    qsizetype index = 0;
    while (index < text.size() && isWhitespaceOrNewline(text[index]))
        ++index;
    const QStringView rest = text.sliced(index);
    if (rest.size() >= 2 && rest[0] == u'0' && (rest[1] == u'x' || rest[1] == u'X'))
        index += 2;
    if (index >= text.size() || hexDigitValue(text[index].unicode()) < 0)
        return std::nullopt;
    quint64 value = 0;
    bool saturated = false;
    for (; index < text.size(); ++index) {
        const int digit = hexDigitValue(text[index].unicode());
        if (digit < 0)
            break;
        saturated = saturated || value > (std::numeric_limits<quint64>::max() >> 4);
        value = value << 4 | quint64(digit);
    }
    return saturated ? std::numeric_limits<quint64>::max() : value;
}
