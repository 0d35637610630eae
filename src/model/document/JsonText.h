#pragma once

#include "model/document/JsonResult.h"

#include <QByteArray>
#include <QJsonValue>

struct QJsonParseError;

// Whole JSON documents read from bytes.
namespace JsonText {

// The outermost value, which must be an object or an array.
JsonResult<QJsonValue> parse(const QByteArray& bytes);
// The error of a text that is not JSON, found at byte `offset` of the whole text.
JsonError syntaxError(const QJsonParseError& error, qsizetype offset);

} // namespace JsonText
