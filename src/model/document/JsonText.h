#pragma once

#include "model/document/JsonResult.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonValue>

// Whole JSON documents as bytes.
namespace JsonText {

// The outermost value, which must be an object or an array.
JsonResult<QJsonValue> parse(const QByteArray& bytes);

// An object or an array as text. A number that is not finite has no JSON form: Qt would
// write null, which the readers refuse, so a document holding one would never read back.
// Such a number fails the write instead, with its path.
JsonResult<QByteArray> write(const QJsonValue& root, QJsonDocument::JsonFormat format);

// Every "/" written as "\/", the form the panels file and backups use. A slash can only stand
// inside a string in JSON text, so this changes no structure.
QByteArray escapingSlashes(QByteArray json);

} // namespace JsonText
