/*
 * Rewrites snake-case object keys throughout a JSON value. convert() starts a recursion in which
 * converted() sends arrays and objects to their own helpers and reports plain values as unchanged.
 * Each helper copies its container at the first change and passes that copy up, so an untouched
 * branch is handed on as it was.
 */
#include "exchange/SnakeCaseKeys.h"

#include <QJsonArray>
#include <QJsonObject>

#include <optional>

namespace SnakeCaseKeys {

namespace {

// Compared with the key after conversion, so "graded_responses" marks its map as well.
const QLatin1StringView dataKeyedMap("gradedResponses");

QString capitalized(const QString& piece)
{
    return piece.left(1).toUpper() + piece.mid(1).toLower();
}

// The converted value, or none when nothing in it changes: a large file written with the
// member names, the usual case, is then walked but not copied.
std::optional<QJsonValue> converted(const QJsonValue& value, bool keepKeys);

std::optional<QJsonValue> convertedArray(const QJsonArray& array)
{
    std::optional<QJsonArray> copy;
    for (qsizetype index = 0; index < array.size(); ++index) {
        std::optional<QJsonValue> element = converted(array.at(index), false);
        if (!element)
            continue;
        // From the first changed element on, the edits go to the copy while the loop goes on
        // reading `array`.
        if (!copy)
            copy = array;
        copy->replace(index, *element);
    }
    return copy ? std::optional<QJsonValue>(*copy) : std::nullopt;
}

// `keepKeys` spares only this object's own keys; the values below them are still converted.
std::optional<QJsonValue> convertedObject(const QJsonObject& object, bool keepKeys)
{
    std::optional<QJsonObject> copy;
    for (auto member = object.begin(); member != object.end(); ++member) {
        const QString key = keepKeys ? member.key() : convertKey(member.key());
        std::optional<QJsonValue> value = converted(member.value(), key == dataKeyedMap);
        if (key == member.key() && !value)
            continue;
        if (!copy)
            copy = object;
        // Removing the old key first keeps a renamed member from staying under both names. Where
        // two keys meet, the insert overwrites: "accentHex": 1 with "accent_hex": 2 ends as
        // "accentHex": 2.
        copy->remove(member.key());
        copy->insert(key, value ? *value : member.value());
    }
    return copy ? std::optional<QJsonValue>(*copy) : std::nullopt;
}

std::optional<QJsonValue> converted(const QJsonValue& value, bool keepKeys)
{
    if (value.isArray())
        return convertedArray(value.toArray());
    if (value.isObject())
        return convertedObject(value.toObject(), keepKeys);
    return std::nullopt;
}

} // namespace

QString convertKey(const QString& key)
{
    if (!key.contains(QLatin1Char('_')))
        return key;
    qsizetype first = 0;
    while (first < key.size() && key.at(first) == QLatin1Char('_'))
        ++first;
    // A key of underscores alone has no word to convert, and the backward loop below relies on
    // there being another character to stop at.
    if (first == key.size())
        return key;
    qsizetype last = key.size() - 1;
    while (key.at(last) == QLatin1Char('_'))
        --last;
    const QString middle = key.mid(first, last - first + 1);
    // Outer underscores alone change nothing: "_accentHex" returns here, before the lowering below
    // could flatten it to "accenthex".
    if (!middle.contains(QLatin1Char('_')))
        return key;
    const QStringList pieces = middle.split(QLatin1Char('_'), Qt::SkipEmptyParts);
    QString joined = pieces.first().toLower();
    for (qsizetype index = 1; index < pieces.size(); ++index)
        joined += capitalized(pieces.at(index));
    // The outer underscores go back on: "_accent_hex_" has first 1 and last 10, its middle becomes
    // "accentHex", and the result is "_accentHex_".
    return key.left(first) + joined + key.mid(last + 1);
}

QJsonValue convert(const QJsonValue& value)
{
    return converted(value, false).value_or(value);
}

} // namespace SnakeCaseKeys
