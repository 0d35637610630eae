#include "JsonReadings.h"

#include "model/document/JsonNode.h"
#include "model/document/JsonTree.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <bit>
#include <limits>
#include <sstream>
#include <utility>
#include <vector>

namespace {

std::string units(const QString& text)
{
    std::ostringstream units;
    units << std::hex;
    for (const QChar unit : text)
        units << unsigned(unit.unicode()) << ' ';
    return units.str();
}

std::string number(const JsonNode& value)
{
    constexpr qint64 lowest = std::numeric_limits<qint64>::min();
    constexpr qint64 highest = std::numeric_limits<qint64>::max();
    std::ostringstream text;
    text << "number " << std::hex << std::bit_cast<quint64>(value.toDouble()) << std::dec << " whole "
         << value.toInteger(lowest) << '/' << value.toInteger(highest);
    return text.str();
}

std::string members(const JsonNode& value)
{
    std::vector<std::pair<std::string, std::string>> described;
    for (const auto& [key, member] : value.members())
        described.emplace_back(units(key), describeJson(member));
    std::sort(described.begin(), described.end());
    std::ostringstream text;
    text << '{' << value.size() << ' ';
    for (const auto& [key, member] : described)
        text << key << ": " << member << ", ";
    text << '}';
    return text.str();
}

std::string elements(const JsonNode& value)
{
    std::ostringstream text;
    text << '[' << value.size() << ' ';
    for (const JsonNode& element : value.elements())
        text << describeJson(element) << ", ";
    text << ']';
    return text.str();
}

} // namespace

std::string describeJson(const JsonNode& value)
{
    switch (value.type()) {
    case QJsonValue::Null: return "null";
    case QJsonValue::Bool: return value.toBool() ? "true" : "false";
    case QJsonValue::Double: return number(value);
    case QJsonValue::String: return "string " + units(value.toString());
    case QJsonValue::Array: return elements(value);
    case QJsonValue::Object: return members(value);
    case QJsonValue::Undefined: break;
    }
    return "undefined";
}

JsonReadings readWithBoth(QByteArrayView text)
{
    JsonReadings readings;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toByteArray(), &error);
    if (error.error == QJsonParseError::NoError && document.isObject())
        readings.qt = describeJson(JsonNode(document.object()));
    JsonTree tree;
    if (tree.read(text))
        readings.tree = describeJson(tree.root());
    return readings;
}
