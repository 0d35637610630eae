#include "model/document/JsonWriting.h"

void insertIfPresent(QJsonObject& object, QLatin1StringView key, const std::optional<QString>& value)
{
    if (value)
        object.insert(key, *value);
}

void insertIfPresent(QJsonObject& object, QLatin1StringView key, const std::optional<double>& value)
{
    if (value)
        object.insert(key, *value);
}

void insertIfPresent(QJsonObject& object, QLatin1StringView key, const std::optional<bool>& value)
{
    if (value)
        object.insert(key, *value);
}

void insertIfPresent(QJsonObject& object, QLatin1StringView key, const std::optional<QStringList>& value)
{
    if (value)
        object.insert(key, QJsonArray::fromStringList(*value));
}
