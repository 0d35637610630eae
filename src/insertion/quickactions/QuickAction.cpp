#include "insertion/quickactions/QuickAction.h"

#include <QJsonValue>

#include <cmath>

namespace {

// JSON numbers arrive as doubles; only a whole number within 64 bits is a slot number.
std::optional<qint64> integerValue(const QJsonValue& value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    if (std::trunc(number) != number || std::abs(number) > 9.2e18)
        return std::nullopt;
    return value.toInteger();
}

} // namespace

QJsonObject QuickAction::toJson() const
{
    return QJsonObject{{QStringLiteral("id"), id}, {QStringLiteral("actionType"), actionType.rawValue()}};
}

std::optional<QuickAction> QuickAction::fromJson(const QJsonValue& value)
{
    const QJsonObject object = value.toObject();
    const std::optional<qint64> id = integerValue(object.value(QStringLiteral("id")));
    const QJsonValue rawType = object.value(QStringLiteral("actionType"));
    if (!value.isObject() || !id || !rawType.isString())
        return std::nullopt;
    const std::optional<QuickActionType> type = QuickActionType::fromRawValue(rawType.toString());
    if (!type)
        return std::nullopt;
    return QuickAction{*id, *type};
}
