/*
 * Runs Qt's parser over whole documents and turns its failures into errors that carry its message
 * and a byte offset.
 */
#include "model/document/JsonText.h"

#include <QJsonArray>
#include <QJsonObject>

namespace JsonText {

JsonResult<QJsonValue> parse(const QByteArray& bytes)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return syntaxError(parseError, parseError.offset);
    if (document.isArray())
        return QJsonValue(document.array());
    // Qt's parser accepts only an array or an object as the outermost value, so this is an object.
    return QJsonValue(document.object());
}

JsonError syntaxError(const QJsonParseError& error, qsizetype offset)
{
    return JsonError(QStringLiteral("not valid JSON (%1 at byte %2)").arg(error.errorString()).arg(offset));
}

} // namespace JsonText
