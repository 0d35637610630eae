#pragma once

#include "insertion/quickactions/QuickActionType.h"

#include <QJsonObject>

#include <optional>

// The kind assigned to one quick-action slot.
struct QuickAction {
    qint64 id = 0; // the slot number it was assigned to
    QuickActionType actionType = QuickActionType::none;

    QJsonObject toJson() const;
    // Both keys are required; an "actionType" that names no kind fails the action.
    static std::optional<QuickAction> fromJson(const QJsonValue& value);

    bool operator==(const QuickAction& other) const = default;
};
