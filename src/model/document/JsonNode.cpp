/*
 * Answers each question about a JSON value from one of two backings: the tree value when the node
 * points at one, else the held Qt value. Asking for the wrong type is not an error but gives an
 * empty answer, such as false, 0, an empty list or a node of undefined type. Tree nodes point into
 * the tree without owning it, so they hold only as long as its values stay in place.
 */
#include "model/document/JsonNode.h"

#include <QJsonArray>
#include <QJsonObject>

QJsonValue::Type JsonNode::type() const
{
    return m_tree ? m_tree->type : m_qt.type();
}

bool JsonNode::toBool() const
{
    if (!m_tree)
        return m_qt.toBool();
    return m_tree->type == QJsonValue::Bool && m_tree->boolean;
}

double JsonNode::toDouble() const
{
    if (!m_tree)
        return m_qt.toDouble();
    if (m_tree->type != QJsonValue::Double)
        return 0;
    // Whole numbers are kept as 64-bit integers, so beyond 2^53 this may round: 9007199254740993
    // gives 9007199254740992.
    return m_tree->isInteger ? double(m_tree->integer) : m_tree->number;
}

qint64 JsonNode::toInteger(qint64 fallback) const
{
    if (!m_tree)
        return m_qt.toInteger(fallback);
    // A tree holds every number that is whole in 64 bits as an integer.
    return m_tree->type == QJsonValue::Double && m_tree->isInteger ? m_tree->integer : fallback;
}

QString JsonNode::toString() const
{
    if (!m_tree)
        return m_qt.toString();
    return m_tree->type == QJsonValue::String ? m_tree->text : QString();
}

qsizetype JsonNode::size() const
{
    if (m_tree)
        return m_tree->type == QJsonValue::Array || m_tree->type == QJsonValue::Object ? m_tree->count : 0;
    if (m_qt.isArray())
        return m_qt.toArray().size();
    return m_qt.isObject() ? m_qt.toObject().size() : 0;
}

QList<JsonNode> JsonNode::elements() const
{
    QList<JsonNode> elements;
    if (!m_tree) {
        for (const QJsonValue& element : m_qt.toArray())
            elements.append(element);
        return elements;
    }
    if (m_tree->type != QJsonValue::Array)
        return elements;
    elements.reserve(m_tree->count);
    // next() steps over a value with all it contains, so [1,[2,3],4] yields three elements, and
    // the array's own next() is the end.
    for (const JsonTree::Value* element = m_tree->first(); element != m_tree->next(); element = element->next())
        elements.append(JsonNode(element));
    return elements;
}

JsonNode JsonNode::member(QLatin1StringView key) const
{
    if (!m_tree)
        return m_qt.toObject().value(key);
    if (m_tree->type != QJsonValue::Object)
        return {};
    for (const JsonTree::Value* member = m_tree->first(); member != m_tree->next(); member = member->next()) {
        // Of a repeated key only the last member is not shadowed: {"a":1,"a":2} answers 2 for "a".
        if (!member->shadowed && member->hasKey(key))
            return JsonNode(member);
    }
    return {};
}

QList<std::pair<QString, JsonNode>> JsonNode::members() const
{
    QList<std::pair<QString, JsonNode>> members;
    if (!m_tree) {
        const QJsonObject object = m_qt.toObject();
        for (auto member = object.constBegin(); member != object.constEnd(); ++member)
            members.append({member.key(), member.value()});
        return members;
    }
    if (m_tree->type != QJsonValue::Object)
        return members;
    for (const JsonTree::Value* member = m_tree->first(); member != m_tree->next(); member = member->next()) {
        if (!member->shadowed)
            members.append({member->keyText(), JsonNode(member)});
    }
    return members;
}
