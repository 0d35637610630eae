#pragma once

#include "model/document/JsonNode.h"
#include "model/document/JsonResult.h"

#include <QLatin1StringView>
#include <QList>
#include <QStringList>
#include <QUuid>

#include <optional>

// Reads the members of one JSON object by the rules every document type shares: a missing
// key and a null read alike as absent; a required member that is absent, or a member of the
// wrong JSON type, is an error; keys nobody asks for are ignored. The first error is kept
// and later reads give empty values, so a type reads all its members and then asks once,
// through result(), whether that worked.
//
// The typed reads take each key at most once. Once every member of the object has been
// taken, later keys are known to be absent without a lookup, which is most of the cost of
// reading a large file.
class JsonReader {
public:
    template <typename T>
    using Read = JsonResult<T> (*)(const JsonNode&);
    template <typename Enum>
    using FromRaw = std::optional<Enum> (*)(const QString&);

    // A value that is not an object is the first error.
    explicit JsonReader(const JsonNode& value);

    bool failed() const { return m_error.has_value(); }
    // `value`, or the first error.
    template <typename T>
    JsonResult<T> result(T value) const
    {
        if (m_error)
            return *m_error;
        return JsonResult<T>(std::move(value));
    }

    // Looks without taking: whether the key is there at all, also with null; whether it holds
    // something other than null; what it holds.
    bool contains(QLatin1StringView key) const;
    bool hasValue(QLatin1StringView key) const;
    JsonNode value(QLatin1StringView key) const;

    QString string(QLatin1StringView key);
    std::optional<QString> optionalString(QLatin1StringView key);
    double number(QLatin1StringView key);
    std::optional<double> optionalNumber(QLatin1StringView key);
    // A number without a fractional part that fits in 64 bits.
    qint64 integer(QLatin1StringView key);
    std::optional<qint64> optionalInteger(QLatin1StringView key);
    bool boolean(QLatin1StringView key);
    std::optional<bool> optionalBoolean(QLatin1StringView key);
    QUuid uuid(QLatin1StringView key);
    std::optional<QStringList> optionalStringList(QLatin1StringView key);
    // A text, or absent when the member holds anything else; never an error.
    std::optional<QString> lenientString(QLatin1StringView key);

    // A text that must be one of an enumeration's raw values.
    template <typename Enum>
    std::optional<Enum> optionalRawValue(QLatin1StringView key, FromRaw<Enum> fromRaw)
    {
        return rawValueOf(key, typed(key, QJsonValue::String, false), fromRaw);
    }
    template <typename Enum>
    Enum rawValue(QLatin1StringView key, FromRaw<Enum> fromRaw)
    {
        return rawValueOf(key, typed(key, QJsonValue::String, true), fromRaw).value_or(Enum{});
    }

    template <typename T>
    std::optional<T> optionalObject(QLatin1StringView key, Read<T> read)
    {
        return objectOf(key, typed(key, QJsonValue::Object, false), read);
    }
    template <typename T>
    T object(QLatin1StringView key, Read<T> read)
    {
        return objectOf(key, typed(key, QJsonValue::Object, true), read).value_or(T{});
    }

    template <typename T>
    std::optional<QList<T>> optionalList(QLatin1StringView key, Read<T> read)
    {
        return listOf(key, typed(key, QJsonValue::Array, false), read);
    }
    template <typename T>
    QList<T> list(QLatin1StringView key, Read<T> read)
    {
        return listOf(key, typed(key, QJsonValue::Array, true), read).value_or(QList<T>{});
    }

private:
    // Records `error` as found under `key`, unless an earlier error is already kept.
    void fail(QLatin1StringView key, JsonError error);
    // Takes the member; none when it is absent.
    std::optional<JsonNode> take(QLatin1StringView key);
    // Takes the member when it is of `type`; none when absent or null, which is an error only
    // when `required`; a member of another type is always an error.
    std::optional<JsonNode> typed(QLatin1StringView key, QJsonValue::Type type, bool required);
    std::optional<qint64> wholeNumberOf(QLatin1StringView key, const std::optional<JsonNode>& member);

    template <typename Enum>
    std::optional<Enum> rawValueOf(QLatin1StringView key, const std::optional<JsonNode>& member, FromRaw<Enum> fromRaw)
    {
        if (!member)
            return std::nullopt;
        std::optional<Enum> value = fromRaw(member->toString());
        if (!value)
            fail(key, JsonError(QStringLiteral("not one of the known values")));
        return value;
    }

    template <typename T>
    std::optional<T> objectOf(QLatin1StringView key, const std::optional<JsonNode>& member, Read<T> read)
    {
        if (!member)
            return std::nullopt;
        JsonResult<T> decoded = read(*member);
        if (!decoded.ok()) {
            fail(key, decoded.error());
            return std::nullopt;
        }
        return std::move(decoded).value();
    }

    template <typename T>
    std::optional<QList<T>> listOf(QLatin1StringView key, const std::optional<JsonNode>& member, Read<T> read)
    {
        if (!member)
            return std::nullopt;
        const QList<JsonNode> elements = member->elements();
        QList<T> values;
        values.reserve(elements.size());
        for (qsizetype index = 0; index < elements.size(); ++index) {
            JsonResult<T> decoded = read(elements.at(index));
            if (!decoded.ok()) {
                JsonError error = decoded.error();
                fail(key, std::move(error.atIndex(index)));
                return std::nullopt;
            }
            values.append(std::move(decoded).value());
        }
        return values;
    }

    JsonNode m_object;
    // Members not taken yet.
    qsizetype m_untaken = 0;
    std::optional<JsonError> m_error;
};
