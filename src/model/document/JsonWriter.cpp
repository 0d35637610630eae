#include "model/document/JsonWriter.h"

#include "model/text/OptionalText.h"

#include <charconv>
#include <cmath>

namespace {

constexpr char hexDigits[] = "0123456789abcdef";
constexpr char16_t byteOrderMark = 0xFEFF;

// The short escape where JSON has one, else the \u form.
char* escaped(char* out, char16_t character)
{
    *out++ = '\\';
    switch (character) {
    case u'\b': *out++ = 'b'; return out;
    case u'\f': *out++ = 'f'; return out;
    case u'\n': *out++ = 'n'; return out;
    case u'\r': *out++ = 'r'; return out;
    case u'\t': *out++ = 't'; return out;
    default: break;
    }
    *out++ = 'u';
    for (int shift = 12; shift >= 0; shift -= 4)
        *out++ = hexDigits[(character >> shift) & 0xF];
    return out;
}

char* utf8(char* out, char32_t code)
{
    if (code < 0x800) {
        *out++ = char(0xC0 | code >> 6);
    } else if (code < 0x10000) {
        *out++ = char(0xE0 | code >> 12);
        *out++ = char(0x80 | (code >> 6 & 0x3F));
    } else {
        *out++ = char(0xF0 | code >> 18);
        *out++ = char(0x80 | (code >> 12 & 0x3F));
        *out++ = char(0x80 | (code >> 6 & 0x3F));
    }
    *out++ = char(0x80 | (code & 0x3F));
    return out;
}

} // namespace

JsonWriter::JsonWriter(Style style) : m_style(style) {}

void JsonWriter::beginObject()
{
    open('{', false);
}

void JsonWriter::endObject()
{
    close('}');
}

void JsonWriter::beginArray()
{
    open('[', true);
}

void JsonWriter::endArray()
{
    close(']');
}

void JsonWriter::key(QLatin1StringView name)
{
    Level& level = m_levels.last();
    separate(level);
    level.key = name;
    char* out = room(name.size() + 4);
    *out++ = '"';
    out = std::copy(name.begin(), name.end(), out);
    *out++ = '"';
    *out++ = ':';
    if (m_style.indented)
        *out++ = ' ';
    m_used = out - m_text.data();
}

void JsonWriter::key(QStringView name)
{
    Level& level = m_levels.last();
    separate(level);
    level.key = name;
    appendQuoted(name);
    appendLatin1(m_style.indented ? QLatin1StringView(": ") : QLatin1StringView(":"));
}

void JsonWriter::string(QStringView text)
{
    beginValue();
    appendQuoted(text);
}

void JsonWriter::number(double value)
{
    beginValue();
    if (!std::isfinite(value)) {
        if (!m_error)
            m_error = nonFiniteNumberError();
        value = 0;
    }
    // Zero is written without its sign: a reader takes "-0" for the integer 0, and the text
    // of a second write must not differ from the first.
    if (value == 0) {
        appendLatin1(QLatin1StringView("0"));
        return;
    }
    char* out = room(32);
    m_used = std::to_chars(out, out + 32, value).ptr - m_text.data();
}

void JsonWriter::integer(qint64 value)
{
    beginValue();
    char* out = room(24);
    m_used = std::to_chars(out, out + 24, value).ptr - m_text.data();
}

void JsonWriter::boolean(bool value)
{
    beginValue();
    appendLatin1(value ? QLatin1StringView("true") : QLatin1StringView("false"));
}

void JsonWriter::member(QLatin1StringView name, QStringView text)
{
    key(name);
    string(text);
}

void JsonWriter::member(QLatin1StringView name, double value)
{
    key(name);
    number(value);
}

void JsonWriter::member(QLatin1StringView name, qint64 value)
{
    key(name);
    integer(value);
}

void JsonWriter::member(QLatin1StringView name, bool value)
{
    key(name);
    boolean(value);
}

void JsonWriter::optionalMember(QLatin1StringView name, const std::optional<QString>& text)
{
    if (text)
        member(name, QStringView(*text));
}

void JsonWriter::optionalMember(QLatin1StringView name, const OptionalText& text)
{
    if (text)
        member(name, QStringView(*text));
}

void JsonWriter::optionalMember(QLatin1StringView name, const std::optional<double>& value)
{
    if (value)
        member(name, *value);
}

void JsonWriter::optionalMember(QLatin1StringView name, const std::optional<bool>& value)
{
    if (value)
        member(name, *value);
}

void JsonWriter::optionalMember(QLatin1StringView name, const std::optional<QStringList>& texts)
{
    if (!texts)
        return;
    key(name);
    beginArray();
    for (const QString& text : *texts)
        string(text);
    endArray();
}

JsonResult<QByteArray> JsonWriter::finish()
{
    if (m_error)
        return *m_error;
    m_text.truncate(m_used);
    return std::move(m_text);
}

// A value in an array is the next element; in an object its key has been written already.
void JsonWriter::beginValue()
{
    if (!m_levels.isEmpty() && m_levels.last().isArray)
        separate(m_levels.last());
}

void JsonWriter::separate(Level& level)
{
    if (level.count++ > 0)
        appendChar(',');
    if (m_style.indented)
        newLine(m_levels.size());
}

void JsonWriter::newLine(qsizetype depth)
{
    char* out = room(1 + 4 * depth);
    *out++ = '\n';
    m_used = std::fill_n(out, 4 * depth, ' ') - m_text.data();
}

void JsonWriter::open(char bracket, bool isArray)
{
    beginValue();
    appendChar(bracket);
    m_levels.append(Level{isArray, 0, {}});
}

void JsonWriter::close(char bracket)
{
    const bool hadMembers = m_levels.last().count > 0;
    m_levels.removeLast();
    if (m_style.indented && hadMembers)
        newLine(m_levels.size());
    appendChar(bracket);
}

// The buffer grows by doubling and is cut to the written size at the end, so writing
// through a plain pointer stays cheap.
char* JsonWriter::room(qsizetype count)
{
    if (m_used + count > m_text.size())
        m_text.resize(std::max(m_used + count, m_text.size() * 2 + 256));
    return m_text.data() + m_used;
}

void JsonWriter::appendChar(char character)
{
    *room(1) = character;
    ++m_used;
}

void JsonWriter::appendLatin1(QLatin1StringView text)
{
    char* out = room(text.size());
    m_used = std::copy(text.begin(), text.end(), out) - m_text.data();
}

void JsonWriter::appendQuoted(QStringView text)
{
    // At most six bytes per UTF-16 unit (a \u escape), and the two quotes.
    char* out = room(text.size() * 6 + 2);
    *out++ = '"';
    const char16_t* const end = text.utf16() + text.size();
    for (const char16_t* next = text.utf16(); next < end; ++next) {
        const char16_t character = *next;
        if (character >= 0x20 && character < 0x80) {
            if (character == u'"' || character == u'\\' || (character == u'/' && m_style.escapeSlashes))
                *out++ = '\\';
            *out++ = char(character);
        } else if (character < 0x20) {
            out = escaped(out, character);
        } else if (QChar::isHighSurrogate(character) && next + 1 < end && QChar::isLowSurrogate(next[1])) {
            out = utf8(out, QChar::surrogateToUcs4(character, next[1]));
            ++next;
        } else if (QChar::isSurrogate(character) || (character == byteOrderMark && next == text.utf16())) {
            out = escaped(out, character);
        } else {
            out = utf8(out, character);
        }
    }
    *out++ = '"';
    m_used = out - m_text.data();
}

JsonError JsonWriter::nonFiniteNumberError() const
{
    JsonError error(QStringLiteral("not a finite number"));
    // Every level has counted the element or member being written.
    for (auto level = m_levels.crbegin(); level != m_levels.crend(); ++level) {
        if (level->isArray)
            error.atIndex(level->count - 1);
        else
            error.inKey(level->key.toString());
    }
    return error;
}
