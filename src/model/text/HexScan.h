#pragma once

#include <QStringView>

#include <optional>

// Reads a hexadecimal number from the start of `text` the way a lenient text scanner does:
// blanks and line breaks before it are skipped, an optional "0x" or "0X" is taken, then the
// longest run of hexadecimal digits of either case; whatever follows is ignored. No digit
// gives none. A number beyond 64 bits reads as 2^64 - 1.
std::optional<quint64> scanHexInteger(QStringView text);

// The value of a hexadecimal digit of either case, or -1.
constexpr int hexDigitValue(char16_t character)
{
    if (character >= u'0' && character <= u'9')
        return character - u'0';
    if (character >= u'A' && character <= u'F')
        return character - u'A' + 10;
    if (character >= u'a' && character <= u'f')
        return character - u'a' + 10;
    return -1;
}
