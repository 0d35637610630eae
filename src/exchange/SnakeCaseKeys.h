#pragma once

#include <QJsonValue>
#include <QString>

// Snake-case key conversion of the tolerant readers: "accent_hex" and "Accent_Hex" both read
// as "accentHex", while keys already written as member names stay as they are.
namespace SnakeCaseKeys {

QString convertKey(const QString& key);

// The value with every object key converted, at every depth, except the keys of maps whose
// keys are data (the grade texts of graded responses).
QJsonValue convert(const QJsonValue& value);

} // namespace SnakeCaseKeys
