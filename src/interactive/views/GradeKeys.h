#pragma once

#include "model/document/GradedResponseInfo.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

// How the grade texts of a graded-image finding read as numbers.
namespace GradeKeys {

// An optional sign followed by decimal digits, else none.
std::optional<qint64> integerOf(const QString& key);
// The keys ascending by integerOf(), a key that is no integer counting as 0; keys of equal
// value keep the map's order.
QStringList sorted(const QMap<QString, GradedResponseInfo>& responses);
// The answer a grade stands for: the key as a decimal number, 0 when it reads as none.
double valueOf(const QString& key);
// The largest key that reads as an integer, 0 when none does.
qint64 largestInteger(const QMap<QString, GradedResponseInfo>& responses);

} // namespace GradeKeys
