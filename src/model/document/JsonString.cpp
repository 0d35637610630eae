#include "model/document/JsonString.h"

#include "model/text/HexScan.h"

#include <QStringDecoder>

#include <cstring>
#include <sys/mman.h>

namespace JsonString {

namespace {

// Texts this long get their memory in large pages where the system offers them: filling fresh
// pages costs more than converting into them, and one large page replaces 512 small ones.
constexpr qsizetype largeText = 1024 * 1024;
constexpr quintptr largePage = 2 * 1024 * 1024;

QString uninitializedText(qsizetype size)
{
    QString text(size, Qt::Uninitialized);
    if (size >= largeText) {
        const quintptr begin = (quintptr(text.data()) + largePage - 1) & ~(largePage - 1);
        const quintptr end = quintptr(text.data() + size) & ~(largePage - 1);
        if (end > begin)
            ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
    }
    return text;
}

const char* find(const char* from, const char* to, char byte)
{
    return static_cast<const char*>(std::memchr(from, byte, size_t(to - from)));
}

// `utf8` converted into `out`: where the text written ends, or none when the bytes are not UTF-8.
QChar* converted(QByteArrayView utf8, QChar* out, QStringDecoder::Flags flags)
{
    QStringDecoder decoder(QStringDecoder::Utf8, flags | QStringDecoder::Flag::Stateless);
    QChar* const end = decoder.appendToBuffer(out, utf8);
    return decoder.hasError() ? nullptr : end;
}

// The character of the escape whose letter is at `at` (after its backslash), written to `out`:
// where the escape ends, or none when it is a "\u" without four hex digits.
const char* unescape(const char* at, const char* end, QChar*& out)
{
    if (at == end)
        return nullptr;
    const char letter = *at++;
    switch (letter) {
    case 'b': *out++ = QChar(u'\b'); break;
    case 'f': *out++ = QChar(u'\f'); break;
    case 'n': *out++ = QChar(u'\n'); break;
    case 'r': *out++ = QChar(u'\r'); break;
    case 't': *out++ = QChar(u'\t'); break;
    case 'u': {
        if (end - at < 4)
            return nullptr;
        char16_t code = 0;
        for (const char* digit = at; digit < at + 4; ++digit) {
            const int value = hexDigitValue(char16_t(uchar(*digit)));
            if (value < 0)
                return nullptr;
            code = char16_t(code * 16 + value);
        }
        *out++ = QChar(code);
        return at + 4;
    }
    default:
        // '"', '\\' and '/', and any other byte as Latin-1.
        *out++ = QChar(uchar(letter));
        break;
    }
    return at;
}

// The runs between escapes, each converted whole, with their leading byte-order marks kept.
QChar* unescaped(QByteArrayView body, QChar* out)
{
    const char* at = body.data();
    const char* const end = at + body.size();
    while (at < end) {
        const char* backslash = find(at, end, '\\');
        const char* const runEnd = backslash ? backslash : end;
        out = converted(QByteArrayView(at, runEnd), out, QStringDecoder::Flag::ConvertInitialBom);
        if (!out || !backslash)
            return out;
        at = unescape(backslash + 1, end, out);
        if (!at)
            return nullptr;
    }
    return out;
}

} // namespace

std::optional<Extent> extent(QByteArrayView text, qsizetype begin)
{
    const char* const data = text.data();
    const char* const end = data + text.size();
    Extent found;
    // The quote is looked for again only once an escape has passed it, so a long text with many
    // escapes is still read once.
    const char* quote = nullptr;
    for (const char* at = data + begin; at < end;) {
        if (!quote || quote < at)
            quote = find(at, end, '"');
        if (!quote)
            return std::nullopt;
        const char* const backslash = find(at, quote, '\\');
        if (!backslash) {
            found.end = quote - data;
            return found;
        }
        found.escaped = true;
        // The escaped byte never closes the string.
        at = backslash + 2;
    }
    return std::nullopt;
}

std::optional<QString> text(QByteArrayView body, bool escaped)
{
    // Escapes and UTF-8 only ever shorten the text, so it fits in as many characters as bytes.
    QString text = uninitializedText(body.size());
    QChar* const start = text.data();
    QChar* const end = escaped ? unescaped(body, start) : converted(body, start, {});
    if (!end)
        return std::nullopt;
    text.truncate(end - start);
    return text;
}

} // namespace JsonString
