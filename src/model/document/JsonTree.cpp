#include "model/document/JsonTree.h"

#include "model/document/JsonNode.h"
#include "model/document/JsonString.h"

#include <QByteArray>

#include <algorithm>
#include <optional>

namespace {

using Value = JsonTree::Value;

// Far deeper than any document of panels, and far below Qt's parser's own limit; the reading
// goes one call deeper for each level.
constexpr int deepestNesting = 512;
// Objects with more members than this find their repeated keys by sorting them.
constexpr qsizetype fewMembers = 32;
constexpr QByteArrayView byteOrderMark("\xEF\xBB\xBF");

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isAscii(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; });
}

// A double that Qt's form holds as a whole number: from -2^63 up to, not including, 2^63, and
// exact.
std::optional<qint64> wholeIn64Bits(double number)
{
    constexpr double limit = 9223372036854775808.0;
    if (!(number >= -limit && number < limit))
        return std::nullopt;
    const qint64 whole = qint64(number);
    return double(whole) == number ? std::optional(whole) : std::nullopt;
}

bool sameKey(const Value& a, const Value& b)
{
    if (a.asciiKey.data() && b.asciiKey.data())
        return a.asciiKey == b.asciiKey;
    return a.keyText() == b.keyText();
}

class Parser {
public:
    Parser(QByteArrayView text, std::vector<Value>& values) : m_text(text), m_values(values) {}

    bool document() { return !atEnd() && current() == '{' && object(1) && atEnd(); }

private:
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

    // The digits from here on: how many.
    qsizetype digits()
    {
        const qsizetype begin = m_at;
        while (!atEnd() && current() >= '0' && current() <= '9')
            ++m_at;
        return m_at - begin;
    }

    Value& push(QJsonValue::Type type)
    {
        Value& value = m_values.emplace_back();
        value.type = type;
        return value;
    }

    bool value(int depth)
    {
        if (atEnd())
            return false;
        switch (current()) {
        case '{': return object(depth + 1);
        case '[': return array(depth + 1);
        case '"': return string();
        case 't': return literal("true", QJsonValue::Bool, true);
        case 'f': return literal("false", QJsonValue::Bool, false);
        case 'n': return literal("null", QJsonValue::Null, false);
        default: return number();
        }
    }

    bool literal(QByteArrayView word, QJsonValue::Type type, bool boolean)
    {
        if (!m_text.sliced(m_at).startsWith(word))
            return false;
        m_at += word.size();
        push(type).boolean = boolean;
        return true;
    }

    // As Qt's parser reads it: a number without exponent whose fraction is all zeros is read as
    // a whole number first, anything else as a double, which is kept whole when it is one.
    bool number()
    {
        const qsizetype begin = m_at;
        take('-');
        if (!take('0') && digits() == 0)
            return false;
        bool whole = true;
        if (take('.')) {
            const qsizetype fraction = m_at;
            if (digits() == 0)
                return false;
            whole = std::all_of(m_text.begin() + fraction, m_text.begin() + m_at, [](char c) { return c == '0'; });
        }
        if (take('e') || take('E')) {
            whole = false;
            if (!take('+'))
                take('-');
            if (digits() == 0)
                return false;
        }
        const QByteArray token = QByteArray::fromRawData(m_text.data() + begin, m_at - begin);
        bool ok = false;
        if (whole) {
            const qlonglong integer = token.toLongLong(&ok);
            if (ok)
                return pushInteger(integer);
        }
        const double number = token.toDouble(&ok);
        if (!ok)
            return false;
        if (const std::optional<qint64> integer = wholeIn64Bits(number))
            return pushInteger(*integer);
        push(QJsonValue::Double).number = number;
        return true;
    }

    bool pushInteger(qint64 integer)
    {
        Value& value = push(QJsonValue::Double);
        value.isInteger = true;
        value.integer = integer;
        return true;
    }

    struct Text {
        QByteArrayView body;
        bool escaped = false;
    };

    // The string at its opening quote, passed.
    std::optional<Text> stringBytes()
    {
        const std::optional<JsonString::Extent> extent = JsonString::extent(m_text, m_at + 1);
        if (!extent)
            return std::nullopt;
        const Text text{m_text.sliced(m_at + 1, extent->end - m_at - 1), extent->escaped};
        m_at = extent->end + 1;
        return text;
    }

    bool string()
    {
        const std::optional<Text> bytes = stringBytes();
        std::optional<QString> text = bytes ? JsonString::text(bytes->body, bytes->escaped) : std::nullopt;
        if (!text)
            return false;
        push(QJsonValue::String).text = std::move(*text);
        return true;
    }

    bool array(int depth)
    {
        if (depth > deepestNesting)
            return false;
        const size_t index = m_values.size();
        push(QJsonValue::Array);
        ++m_at;
        skipSpace();
        qsizetype count = 0;
        if (!take(']')) {
            do {
                skipSpace();
                if (!value(depth))
                    return false;
                ++count;
                skipSpace();
            } while (take(','));
            if (!take(']'))
                return false;
        }
        close(index);
        m_values[index].count = count;
        return true;
    }

    bool object(int depth)
    {
        if (depth > deepestNesting)
            return false;
        const size_t index = m_values.size();
        push(QJsonValue::Object);
        ++m_at;
        skipSpace();
        if (!take('}')) {
            do {
                skipSpace();
                if (!member(depth))
                    return false;
                skipSpace();
            } while (take(','));
            if (!take('}'))
                return false;
        }
        close(index);
        m_values[index].count = distinctMembers(m_values[index]);
        return true;
    }

    bool member(int depth)
    {
        if (atEnd() || current() != '"')
            return false;
        const std::optional<Text> key = stringBytes();
        if (!key)
            return false;
        skipSpace();
        if (!take(':'))
            return false;
        skipSpace();
        const size_t index = m_values.size();
        return value(depth) && setKey(m_values[index], *key);
    }

    // Keys with escapes are left to Qt's form: it orders a key with escapes against one without
    // by code points and two with escapes by UTF-16 units, which disagree above U+D7FF, so that
    // its own finding of repeated keys is hard to match. It also drops the byte-order mark a key
    // without escapes begins with when it gives the key, but not when it tells keys apart, so
    // two keys can then come out alike: left to it as well.
    static bool setKey(Value& member, const Text& key)
    {
        if (key.escaped || key.body.startsWith(byteOrderMark))
            return false;
        if (isAscii(key.body)) {
            member.asciiKey = QLatin1StringView(key.body);
            return true;
        }
        std::optional<QString> text = JsonString::text(key.body, false);
        if (!text)
            return false;
        member.key = std::move(*text);
        return true;
    }

    void close(size_t index) { m_values[index].span = qsizetype(m_values.size() - index); }

    // Marks each member whose key comes again later: how many keys the object holds.
    qsizetype distinctMembers(Value& object)
    {
        m_members.clear();
        for (Value* member = &object + 1; member != object.next(); member += member->span)
            m_members.push_back(member);
        if (qsizetype(m_members.size()) <= fewMembers) {
            for (size_t first = 0; first < m_members.size(); ++first) {
                for (size_t later = first + 1; later < m_members.size() && !m_members[first]->shadowed; ++later)
                    m_members[first]->shadowed = sameKey(*m_members[first], *m_members[later]);
            }
        } else {
            shadowBySorting();
        }
        return qsizetype(std::count_if(m_members.begin(), m_members.end(), [](const Value* member) { return !member->shadowed; }));
    }

    void shadowBySorting()
    {
        std::vector<std::pair<QString, Value*>> keys;
        keys.reserve(m_members.size());
        for (Value* member : m_members)
            keys.emplace_back(member->keyText(), member);
        // Stable, so that members of one key stay in their written order and all but the last
        // are shadowed.
        std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (size_t index = 0; index + 1 < keys.size(); ++index)
            keys[index].second->shadowed = keys[index].first == keys[index + 1].first;
    }

    QByteArrayView m_text;
    qsizetype m_at = 0;
    std::vector<Value>& m_values;
    std::vector<Value*> m_members;
};

} // namespace

bool JsonTree::read(QByteArrayView text)
{
    m_values.clear();
    return Parser(text, m_values).document();
}

JsonNode JsonTree::root() const
{
    return JsonNode(&m_values.front());
}
