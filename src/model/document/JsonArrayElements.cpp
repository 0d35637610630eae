#include "model/document/JsonArrayElements.h"

#include <cstring>

namespace {

// Far below the parser's nesting limit, so an element parsed on its own meets the limit where
// it would inside the array.
constexpr int deepNesting = 512;

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The bytes that open or close a string, an object or an array.
bool isStructural(char c)
{
    return c == '"' || c == '{' || c == '}' || c == '[' || c == ']';
}

bool endsScalar(char c)
{
    return isSpace(c) || c == ',' || c == ']' || c == '}' || c == '[' || c == '{' || c == '"' || c == ':';
}

class Scanner {
public:
    explicit Scanner(QByteArrayView text) : m_text(text) {}

    JsonArrayElements run()
    {
        JsonArrayElements result;
        skipSpace();
        if (!take('['))
            return stopped(std::move(result));
        skipSpace();
        if (!take(']')) {
            for (;;) {
                JsonArrayElements::Range element;
                element.begin = m_at;
                if (!value(element))
                    return stopped(std::move(result));
                element.end = m_at;
                result.elements.append(element);
                skipSpace();
                if (take(']'))
                    break;
                if (!take(','))
                    return stopped(std::move(result));
                skipSpace();
            }
        }
        skipSpace();
        if (m_at != m_text.size())
            return stopped(std::move(result));
        return result;
    }

private:
    JsonArrayElements stopped(JsonArrayElements result) const
    {
        result.stop = m_at;
        return result;
    }

    bool atEnd() const { return m_at >= m_text.size(); }
    char current() const { return m_text[m_at]; }

    bool take(char c)
    {
        if (atEnd() || current() != c)
            return false;
        ++m_at;
        return true;
    }

    void skipSpace()
    {
        while (!atEnd() && isSpace(current()))
            ++m_at;
    }

    // One value: a string, a scalar token, or an object or array up to its matching close.
    bool value(JsonArrayElements::Range& element)
    {
        if (atEnd())
            return false;
        if (current() == '"')
            return string();
        if (current() == '{' || current() == '[')
            return nested(element);
        const qsizetype begin = m_at;
        while (!atEnd() && !endsScalar(current()))
            ++m_at;
        return m_at > begin;
    }

    // Past the closing quote of the string that starts here. The text between quotes is most of
    // a panels file, so its closing quote is looked for with memchr; a quote after an odd run
    // of backslashes is escaped and the string goes on.
    bool string()
    {
        const char* const data = m_text.data();
        ++m_at;
        while (!atEnd()) {
            const void* quote = std::memchr(data + m_at, '"', size_t(m_text.size() - m_at));
            if (!quote) {
                m_at = m_text.size();
                return false;
            }
            const qsizetype at = static_cast<const char*>(quote) - data;
            qsizetype backslashes = 0;
            while (at - backslashes > m_at && data[at - backslashes - 1] == '\\')
                ++backslashes;
            m_at = at + 1;
            if (backslashes % 2 == 0)
                return true;
        }
        return false;
    }

    // Up to the close that matches the opening bracket; a close of the other kind stops the
    // scan, as it stops the parser.
    bool nested(JsonArrayElements::Range& element)
    {
        QByteArray closes;
        const char* const data = m_text.data();
        const qsizetype size = m_text.size();
        while (m_at < size) {
            // Spaces, names and scalars between the bytes that matter, passed in one tight loop.
            while (m_at < size && !isStructural(data[m_at]))
                ++m_at;
            if (m_at == size)
                break;
            const char c = data[m_at];
            if (c == '"') {
                if (!string())
                    return false;
                continue;
            }
            if (c == '{' || c == '[') {
                closes.append(c == '{' ? '}' : ']');
                if (closes.size() > deepNesting)
                    element.deep = true;
            } else {
                if (closes.back() != c)
                    return false;
                closes.chop(1);
                if (closes.isEmpty()) {
                    ++m_at;
                    return true;
                }
            }
            ++m_at;
        }
        return false;
    }

    QByteArrayView m_text;
    qsizetype m_at = 0;
};

} // namespace

JsonArrayElements JsonArrayElements::scan(QByteArrayView text)
{
    return Scanner(text).run();
}
