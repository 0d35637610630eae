#include "model/document/JsonArrayElements.h"

namespace {

// Far below the parser's nesting limit, so an element parsed on its own meets the limit where
// it would inside the array.
constexpr int deepNesting = 512;

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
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

    bool string()
    {
        ++m_at;
        while (!atEnd()) {
            const char c = current();
            ++m_at;
            if (c == '"')
                return true;
            if (c == '\\') {
                if (atEnd())
                    return false;
                ++m_at;
            }
        }
        return false;
    }

    // Up to the close that matches the opening bracket; a close of the other kind stops the
    // scan, as it stops the parser.
    bool nested(JsonArrayElements::Range& element)
    {
        QByteArray closes;
        while (!atEnd()) {
            const char c = current();
            if (c == '"') {
                if (!string())
                    return false;
                continue;
            }
            if (c == '{' || c == '[') {
                closes.append(c == '{' ? '}' : ']');
                if (closes.size() > deepNesting)
                    element.deep = true;
            } else if (c == '}' || c == ']') {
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
