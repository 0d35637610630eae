#pragma once

#include "model/document/JsonResult.h"

#include <QByteArray>
#include <QJsonValue>

// Whole JSON documents read from bytes.
namespace JsonText {

// The outermost value, which must be an object or an array.
JsonResult<QJsonValue> parse(const QByteArray& bytes);

} // namespace JsonText
