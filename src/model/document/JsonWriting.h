#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QLatin1StringView>
#include <QList>
#include <QStringList>

#include <optional>

// Writing members by the rule every document type shares: an absent optional is left out,
// never written as null.
void insertIfPresent(QJsonObject& object, QLatin1StringView key, const std::optional<QString>& value);
void insertIfPresent(QJsonObject& object, QLatin1StringView key, const std::optional<double>& value);
void insertIfPresent(QJsonObject& object, QLatin1StringView key, const std::optional<bool>& value);
void insertIfPresent(QJsonObject& object, QLatin1StringView key, const std::optional<QStringList>& value);

// The JSON objects of `values`, in order.
template <typename T>
QJsonArray jsonArray(const QList<T>& values)
{
    QJsonArray array;
    for (const T& value : values)
        array.append(value.toJson());
    return array;
}
