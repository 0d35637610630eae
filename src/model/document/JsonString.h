#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

// The strings of a JSON text, read as Qt's parser reads them: a string without escapes is UTF-8
// whose leading byte-order mark is dropped; in one with escapes every character counts, and a
// backslash before a byte that names no escape stands for that byte as Latin-1. Texts of any
// length are converted a run at a time rather than a character at a time.
namespace JsonString {

struct Extent {
    // The offset of the closing quote.
    qsizetype end = 0;
    // A backslash comes before it.
    bool escaped = false;
};

// Where the string whose first byte after its opening quote is at `begin` ends; none when
// nothing closes it.
std::optional<Extent> extent(QByteArrayView text, qsizetype begin);
// The text of the bytes between a string's quotes, with `escaped` as extent() found it; none
// where Qt's parser refuses them: bytes that are not UTF-8, or "\u" without four hex digits.
std::optional<QString> text(QByteArrayView body, bool escaped);

} // namespace JsonString
