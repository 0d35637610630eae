#include "model/text/UuidText.h"

#include "model/text/HexScan.h"

#include <array>

namespace {

constexpr qsizetype uuidLength = 36;

bool isHyphenPosition(qsizetype index)
{
    return index == 8 || index == 13 || index == 18 || index == 23;
}

} // namespace

QString uuidText(const QUuid& uuid)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    const std::array<uchar, 16> bytes = {
        uchar(uuid.data1 >> 24), uchar(uuid.data1 >> 16), uchar(uuid.data1 >> 8), uchar(uuid.data1),
        uchar(uuid.data2 >> 8),  uchar(uuid.data2),       uchar(uuid.data3 >> 8), uchar(uuid.data3),
        uuid.data4[0], uuid.data4[1], uuid.data4[2], uuid.data4[3],
        uuid.data4[4], uuid.data4[5], uuid.data4[6], uuid.data4[7]};
    QString text(uuidLength, Qt::Uninitialized);
    QChar* out = text.data();
    qsizetype position = 0;
    for (const uchar byte : bytes) {
        if (isHyphenPosition(position))
            out[position++] = u'-';
        out[position++] = QLatin1Char(digits[byte >> 4]);
        out[position++] = QLatin1Char(digits[byte & 0xF]);
    }
    return text;
}

std::optional<QUuid> uuidFromText(QStringView text)
{
    if (text.size() != uuidLength)
        return std::nullopt;
    std::array<char, 16> bytes{};
    qsizetype byteIndex = 0;
    for (qsizetype i = 0; i < uuidLength; ++i) {
        if (isHyphenPosition(i)) {
            if (text[i] != u'-')
                return std::nullopt;
            continue;
        }
        const int high = hexDigitValue(text[i].unicode());
        const int low = hexDigitValue(text[++i].unicode());
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes[byteIndex++] = char(high << 4 | low);
    }
    return QUuid::fromRfc4122(QByteArrayView(bytes.data(), bytes.size()));
}
