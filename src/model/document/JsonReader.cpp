/*
 * Checks and converts an object's members one by one, keeping the first error rather than stopping
 * the caller. The typed reads go through typed(), which looks the member up with take() and hands
 * back only a member of the wanted type; conversions that can still fail, such as whole numbers
 * and UUIDs, report through fail() as well. After an error these reads look nothing more up and
 * give empty values, so what they return means something only once result() or failed() has been
 * asked.
 */
#include "model/document/JsonReader.h"

#include "model/text/UuidText.h"

#include <limits>

namespace {

QString typeName(QJsonValue::Type type)
{
    switch (type) {
    case QJsonValue::Null: return QStringLiteral("null");
    case QJsonValue::Bool: return QStringLiteral("a boolean");
    case QJsonValue::Double: return QStringLiteral("a number");
    case QJsonValue::String: return QStringLiteral("a string");
    case QJsonValue::Array: return QStringLiteral("an array");
    case QJsonValue::Object: return QStringLiteral("an object");
    case QJsonValue::Undefined: break;
    }
    return QStringLiteral("nothing");
}

JsonError typeMismatch(QJsonValue::Type expected, QJsonValue::Type found)
{
    return JsonError(QStringLiteral("expected %1, found %2").arg(typeName(expected), typeName(found)));
}

// JsonNode::toInteger() answers a default for a number that is not whole or not in range;
// asking with two different defaults tells that apart from a stored value equal to one.
std::optional<qint64> wholeNumber(const JsonNode& number)
{
    constexpr qint64 lowest = std::numeric_limits<qint64>::min();
    const qint64 value = number.toInteger(lowest);
    // 1.5 gives the lowest value first and then 0, so it is refused; a stored -2^63 gives the
    // lowest value both times and is kept.
    if (value != lowest || number.toInteger(0) == lowest)
        return value;
    return std::nullopt;
}

} // namespace

JsonReader::JsonReader(const JsonNode& value)
    : m_object(value)
    , m_untaken(value.type() == QJsonValue::Object ? value.size() : 0)
{
    if (value.type() != QJsonValue::Object)
        m_error = typeMismatch(QJsonValue::Object, value.type());
}

bool JsonReader::contains(QLatin1StringView key) const
{
    return m_object.member(key).type() != QJsonValue::Undefined;
}

bool JsonReader::hasValue(QLatin1StringView key) const
{
    const QJsonValue::Type type = m_object.member(key).type();
    return type != QJsonValue::Undefined && type != QJsonValue::Null;
}

JsonNode JsonReader::value(QLatin1StringView key) const
{
    return m_object.member(key);
}

void JsonReader::fail(QLatin1StringView key, JsonError error)
{
    // The key goes in front of whatever path the error already has, so an error from a nested read
    // arrives with its full path below this object.
    if (!m_error)
        m_error = std::move(error.inKey(QString(key)));
}

std::optional<JsonNode> JsonReader::take(QLatin1StringView key)
{
    // Correct only while each key is taken once: with {"a":1,"b":2}, taking "a" twice brings the
    // count to 0 and "b" then reads as absent.
    if (m_untaken == 0)
        return std::nullopt;
    JsonNode member = m_object.member(key);
    if (member.type() == QJsonValue::Undefined)
        return std::nullopt;
    // A null member counts too, since size() counted it.
    --m_untaken;
    return member;
}

std::optional<JsonNode> JsonReader::typed(QLatin1StringView key, QJsonValue::Type type, bool required)
{
    if (m_error)
        return std::nullopt;
    std::optional<JsonNode> member = take(key);
    if (member && member->type() == type)
        return member;
    // Null passes as absent unless the member is required, and then the error says null was found,
    // which tells it from a key that is missing.
    if (member && member->type() != QJsonValue::Null)
        fail(key, typeMismatch(type, member->type()));
    else if (required)
        fail(key, member ? typeMismatch(type, QJsonValue::Null) : JsonError(QStringLiteral("missing")));
    return std::nullopt;
}

QString JsonReader::string(QLatin1StringView key)
{
    const std::optional<JsonNode> member = typed(key, QJsonValue::String, true);
    return member ? member->toString() : QString();
}

std::optional<QString> JsonReader::optionalString(QLatin1StringView key)
{
    const std::optional<JsonNode> member = typed(key, QJsonValue::String, false);
    return member ? std::optional<QString>(member->toString()) : std::nullopt;
}

double JsonReader::number(QLatin1StringView key)
{
    const std::optional<JsonNode> member = typed(key, QJsonValue::Double, true);
    return member ? member->toDouble() : 0.0;
}

std::optional<double> JsonReader::optionalNumber(QLatin1StringView key)
{
    const std::optional<JsonNode> member = typed(key, QJsonValue::Double, false);
    return member ? std::optional<double>(member->toDouble()) : std::nullopt;
}

qint64 JsonReader::integer(QLatin1StringView key)
{
    return wholeNumberOf(key, typed(key, QJsonValue::Double, true)).value_or(0);
}

std::optional<qint64> JsonReader::optionalInteger(QLatin1StringView key)
{
    return wholeNumberOf(key, typed(key, QJsonValue::Double, false));
}

std::optional<qint64> JsonReader::wholeNumberOf(QLatin1StringView key, const std::optional<JsonNode>& member)
{
    // typed() has already recorded an error if this absence is one.
    if (!member)
        return std::nullopt;
    // 2.0 passes as 2, while 2.5 is an error even for an optional member.
    const std::optional<qint64> whole = wholeNumber(*member);
    if (!whole)
        fail(key, JsonError(QStringLiteral("expected a whole number in the 64-bit range")));
    return whole;
}

bool JsonReader::boolean(QLatin1StringView key)
{
    const std::optional<JsonNode> member = typed(key, QJsonValue::Bool, true);
    // False stands for a stored false and for a failed read alike; only failed() or result() tells
    // them apart.
    return member && member->toBool();
}

std::optional<bool> JsonReader::optionalBoolean(QLatin1StringView key)
{
    const std::optional<JsonNode> member = typed(key, QJsonValue::Bool, false);
    return member ? std::optional<bool>(member->toBool()) : std::nullopt;
}

QUuid JsonReader::uuid(QLatin1StringView key)
{
    const std::optional<JsonNode> member = typed(key, QJsonValue::String, true);
    if (!member)
        return {};
    const std::optional<QUuid> uuid = uuidFromText(member->toString());
    if (!uuid)
        fail(key, JsonError(QStringLiteral("expected a UUID")));
    return uuid.value_or(QUuid());
}

std::optional<QString> JsonReader::lenientString(QLatin1StringView key)
{
    // typed() would record a wrong type as an error, so the member is taken directly; it counts as
    // taken whatever its type.
    const std::optional<JsonNode> member = m_error ? std::nullopt : take(key);
    return member && member->type() == QJsonValue::String ? std::optional<QString>(member->toString()) : std::nullopt;
}

std::optional<QStringList> JsonReader::optionalStringList(QLatin1StringView key)
{
    const std::optional<JsonNode> member = typed(key, QJsonValue::Array, false);
    if (!member)
        return std::nullopt;
    const QList<JsonNode> items = member->elements();
    QStringList texts;
    texts.reserve(items.size());
    for (qsizetype index = 0; index < items.size(); ++index) {
        const JsonNode& item = items.at(index);
        if (item.type() != QJsonValue::String) {
            JsonError error = typeMismatch(QJsonValue::String, item.type());
            // The index is added before fail() adds the key, giving a path such as "key[2]"; a
            // null item is an error here, unlike a null member.
            fail(key, std::move(error.atIndex(index)));
            return std::nullopt;
        }
        texts.append(item.toString());
    }
    return texts;
}
