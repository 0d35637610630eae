#include "model/document/JsonText.h"

#include <QJsonArray>
#include <QJsonObject>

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

QByteArray indented(const QByteArray& compact)
{
    return QJsonDocument::fromJson(compact).toJson(QJsonDocument::Indented);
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
