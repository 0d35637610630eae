#pragma once

#include <QByteArrayView>

#include <optional>
#include <string>

class JsonNode;

// Every answer a document type can ask of a JSON value, written out so that two readings of one
// text can be compared: types, numbers to the bit, both ways of asking for a whole number,
// texts to the UTF-16 unit, and each object's members ordered by key, repeated keys included.
std::string describeJson(const JsonNode& value);

// One object text read by Qt's parser and by JsonTree: each one's description of it, or none
// where that parser refuses it.
struct JsonReadings {
    std::optional<std::string> qt;
    std::optional<std::string> tree;
};
JsonReadings readWithBoth(QByteArrayView text);
