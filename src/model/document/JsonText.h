#pragma once

#include "model/document/JsonResult.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonValue>

// Whole JSON documents as bytes.
namespace JsonText {

// The outermost value, which must be an object or an array.
JsonResult<QJsonValue> parse(const QByteArray& bytes);

// An object or an array written compactly, laid out again with indentation, one member per
// line, as exported and backed-up files are.
QByteArray indented(const QByteArray& compact);

} // namespace JsonText
