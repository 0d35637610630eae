#include "model/document/JsonText.h"

#include <QJsonArray>
#include <QJsonObject>

#include <cmath>

namespace {

std::optional<JsonError> firstNonFiniteNumber(const QJsonValue& value);

std::optional<JsonError> firstNonFiniteNumber(const QJsonArray& array)
{
    for (qsizetype index = 0; index < array.size(); ++index) {
        if (std::optional<JsonError> error = firstNonFiniteNumber(array.at(index))) {
            error->atIndex(index);
            return error;
        }
    }
    return std::nullopt;
}

std::optional<JsonError> firstNonFiniteNumber(const QJsonObject& object)
{
    for (auto member = object.constBegin(); member != object.constEnd(); ++member) {
        if (std::optional<JsonError> error = firstNonFiniteNumber(member.value())) {
            error->inKey(member.key());
            return error;
        }
    }
    return std::nullopt;
}

std::optional<JsonError> firstNonFiniteNumber(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Double:
        if (!std::isfinite(value.toDouble()))
            return JsonError(QStringLiteral("not a finite number"));
        return std::nullopt;
    case QJsonValue::Array:
        return firstNonFiniteNumber(value.toArray());
    case QJsonValue::Object:
        return firstNonFiniteNumber(value.toObject());
    default:
        return std::nullopt;
    }
}

} // namespace

namespace JsonText {

JsonResult<QJsonValue> parse(const QByteArray& bytes)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return JsonError(QStringLiteral("not valid JSON (%1 at byte %2)")
                             .arg(parseError.errorString())
                             .arg(parseError.offset));
    if (document.isArray())
        return QJsonValue(document.array());
    return QJsonValue(document.object());
}

JsonResult<QByteArray> write(const QJsonValue& root, QJsonDocument::JsonFormat format)
{
    if (std::optional<JsonError> error = firstNonFiniteNumber(root))
        return *error;
    const QJsonDocument document = root.isArray() ? QJsonDocument(root.toArray()) : QJsonDocument(root.toObject());
    return document.toJson(format);
}

QByteArray escapingSlashes(QByteArray json)
{
    const qsizetype slashes = json.count('/');
    if (slashes == 0)
        return json;
    // One pass into a buffer of the final size: replacing in place would move the tail once
    // per slash.
    QByteArray escaped(json.size() + slashes, Qt::Uninitialized);
    char* out = escaped.data();
    for (const char c : std::as_const(json)) {
        if (c == '/')
            *out++ = '\\';
        *out++ = c;
    }
    return escaped;
}

} // namespace JsonText
