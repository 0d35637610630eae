/*
 * Turns a QVariant into a tagged JSON object and back. The encoding, the storability test and the
 * comparison first bring their input to the same few types, then switch on the result; lists and
 * maps recurse through the function they are in. In both directions one nested value that cannot
 * be converted makes the whole container fail. The kinds handled by encode, isStorable and decode
 * have to stay in step, so a kind added to one belongs in the others too.
 */
#include "platform/defaults/UserDefaultsCodec.h"

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>
#include <bit>

namespace {

QJsonObject tagged(const QString& type, const QJsonValue& value)
{
    return QJsonObject{{QStringLiteral("type"), type}, {QStringLiteral("value"), value}};
}

} // namespace

namespace UserDefaultsCodec {

// Only the outer value is converted: an int inside a list stays an int here and is widened when a
// caller recurses into that list.
QVariant normalised(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return QVariant(value.toLongLong());
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        // Above the signed 64-bit maximum a double is the only numeric kind left, at the cost of
        // low digits: 18446744073709551615 becomes 18446744073709551616.0, while 42 stays an
        // integer.
        return value.toULongLong() > quint64(std::numeric_limits<qint64>::max()) ? QVariant(value.toDouble())
                                                                                  : QVariant(value.toLongLong());
    case QMetaType::Float:
        return QVariant(value.toDouble());
    case QMetaType::QStringList:
        return QVariant(value.toList());
    default:
        return value;
    }
}

std::optional<QJsonValue> encode(const QVariant& raw)
{
    const QVariant value = normalised(raw);
    switch (value.typeId()) {
    case QMetaType::Bool:
        return tagged(QStringLiteral("boolean"), value.toBool());
    case QMetaType::LongLong:
        // Kept as decimal text so that no digit depends on how a JSON number is held:
        // 9007199254740993 has no exact double.
        return tagged(QStringLiteral("integer"), QString::number(value.toLongLong()));
    case QMetaType::Double: {
        const double d = value.toDouble();
        // JSON has no number for infinity or NaN, so these go out as text such as "inf", which
        // decode parses back.
        if (!std::isfinite(d))
            return tagged(QStringLiteral("real"), QString::number(d));
        return tagged(QStringLiteral("real"), d);
    }
    case QMetaType::QString:
        return tagged(QStringLiteral("string"), value.toString());
    case QMetaType::QByteArray:
        return tagged(QStringLiteral("data"), QString::fromLatin1(value.toByteArray().toBase64()));
    case QMetaType::QVariantList: {
        QJsonArray array;
        for (const QVariant& item : value.toList()) {
            auto encoded = encode(item);
            if (!encoded)
                return std::nullopt;
            array.append(*encoded);
        }
        return tagged(QStringLiteral("array"), array);
    }
    case QMetaType::QVariantMap: {
        QJsonObject object;
        const QVariantMap map = value.toMap();
        for (auto it = map.begin(); it != map.end(); ++it) {
            auto encoded = encode(it.value());
            if (!encoded)
                return std::nullopt;
            object.insert(it.key(), *encoded);
        }
        return tagged(QStringLiteral("dictionary"), object);
    }
    default:
        return std::nullopt;
    }
}

bool isStorable(const QVariant& raw)
{
    const QVariant value = normalised(raw);
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::LongLong:
    case QMetaType::Double:
    case QMetaType::QString:
    case QMetaType::QByteArray:
        return true;
    case QMetaType::QVariantList: {
        const QVariantList list = value.toList();
        // Each element passes through this same function and so is normalised on its own; an empty
        // list is storable.
        return std::all_of(list.begin(), list.end(), isStorable);
    }
    case QMetaType::QVariantMap: {
        const QVariantMap map = value.toMap();
        return std::all_of(map.begin(), map.end(), isStorable);
    }
    default:
        return false;
    }
}

bool isSameStoredValue(const QVariant& rawA, const QVariant& rawB)
{
    const QVariant a = normalised(rawA);
    const QVariant b = normalised(rawB);
    // Kinds are compared before values because QVariant's own == converts between numbers: 1 and
    // 1.0 would be equal there, yet they are stored as "integer" and "real".
    if (a.typeId() != b.typeId())
        return false;
    switch (a.typeId()) {
    case QMetaType::Double:
        // Comparing bits lets a NaN equal itself, which == denies, and keeps 0.0 and -0.0 apart.
        return std::bit_cast<quint64>(a.toDouble()) == std::bit_cast<quint64>(b.toDouble());
    case QMetaType::QVariantList: {
        const QVariantList listA = a.toList();
        const QVariantList listB = b.toList();
        return std::equal(listA.begin(), listA.end(), listB.begin(), listB.end(), isSameStoredValue);
    }
    case QMetaType::QVariantMap: {
        const QVariantMap mapA = a.toMap();
        const QVariantMap mapB = b.toMap();
        // The keys go first: equal key lists mean equal sizes, without which the second range,
        // given no end, could be read past its last entry. Map iterators yield the values, so the
        // keys would otherwise go unchecked.
        return mapA.keys() == mapB.keys() && std::equal(mapA.begin(), mapA.end(), mapB.begin(), isSameStoredValue);
    }
    default:
        return a == b;
    }
}

std::optional<QVariant> decode(const QJsonValue& stored)
{
    if (!stored.isObject())
        return std::nullopt;
    const QJsonObject object = stored.toObject();
    const QString type = object.value(QStringLiteral("type")).toString();
    const QJsonValue value = object.value(QStringLiteral("value"));

    if (type == QLatin1String("boolean") && value.isBool())
        return QVariant(value.toBool());
    if (type == QLatin1String("integer") && value.isString()) {
        bool ok = false;
        const qint64 n = value.toString().toLongLong(&ok);
        // Text that is no number or does not fit, such as "9223372036854775808", gives none
        // instead of 0.
        return ok ? std::optional<QVariant>(QVariant(n)) : std::nullopt;
    }
    if (type == QLatin1String("real")) {
        if (value.isDouble())
            return QVariant(value.toDouble());
        // A value that is neither number nor string reads as an empty string here, which fails to
        // parse and gives none.
        bool ok = false;
        const double d = value.toString().toDouble(&ok);
        return ok ? std::optional<QVariant>(QVariant(d)) : std::nullopt;
    }
    if (type == QLatin1String("string") && value.isString())
        return QVariant(value.toString());
    if (type == QLatin1String("data") && value.isString()) {
        // Without the abort option, characters outside the Base64 alphabet would be skipped and
        // damaged data accepted.
        auto bytes = QByteArray::fromBase64Encoding(value.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        return bytes ? std::optional<QVariant>(QVariant(*bytes)) : std::nullopt;
    }
    if (type == QLatin1String("array") && value.isArray()) {
        QVariantList list;
        for (const QJsonValue& item : value.toArray()) {
            auto decoded = decode(item);
            if (!decoded)
                return std::nullopt;
            list.append(*decoded);
        }
        return QVariant(list);
    }
    if (type == QLatin1String("dictionary") && value.isObject()) {
        QVariantMap map;
        const QJsonObject members = value.toObject();
        for (auto it = members.begin(); it != members.end(); ++it) {
            auto decoded = decode(it.value());
            if (!decoded)
                return std::nullopt;
            map.insert(it.key(), *decoded);
        }
        return QVariant(map);
    }
    return std::nullopt;
}

} // namespace UserDefaultsCodec
