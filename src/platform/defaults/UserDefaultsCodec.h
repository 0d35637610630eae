#pragma once

#include <QJsonValue>
#include <QVariant>

#include <optional>

// The on-disk form of one defaults value: {"type": kind, "value": ...}, so that kinds JSON
// cannot tell apart (an integer and a double, data and a string) survive a round trip.
namespace UserDefaultsCodec {

// A value of a kind the store does not keep gives none.
std::optional<QJsonValue> encode(const QVariant& value);
// Whether encode() gives a value, told without encoding it.
bool isStorable(const QVariant& value);
// A malformed entry gives none.
std::optional<QVariant> decode(const QJsonValue& stored);
// Brings int, uint, float and friends to the kinds the store keeps.
QVariant normalised(const QVariant& value);
// Whether the two values have one on-disk form, told without encoding them: of one kind each,
// nested values included, and equal (a double to the bit).
bool isSameStoredValue(const QVariant& a, const QVariant& b);

} // namespace UserDefaultsCodec
