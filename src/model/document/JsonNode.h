#pragma once

#include "model/document/JsonTree.h"

#include <QJsonValue>
#include <QLatin1StringView>
#include <QList>
#include <QString>

#include <concepts>
#include <utility>

// A JSON value as the document types read it: either one of Qt's parser, as every document but
// the list of panels is read, or one of a JsonTree, as the list of panels is read. For the same
// text both give the same answers.
class JsonNode {
public:
    // Nothing: what an absent member reads as.
    JsonNode() = default;
    template <typename Json>
        requires std::convertible_to<const Json&, QJsonValue>
    JsonNode(const Json& json) : m_qt(json)
    {
    }

    QJsonValue::Type type() const;
    bool toBool() const;
    double toDouble() const;
    // As QJsonValue::toInteger(): the number when it is whole and fits in 64 bits, else `fallback`.
    qint64 toInteger(qint64 fallback) const;
    QString toString() const;
    // How many elements an array holds, or how many keys an object.
    qsizetype size() const;
    QList<JsonNode> elements() const;
    // Nothing when the object has no member of that key, or this is no object.
    JsonNode member(QLatin1StringView key) const;
    // Each key once, with its member.
    QList<std::pair<QString, JsonNode>> members() const;

private:
    friend class JsonTree;
    explicit JsonNode(const JsonTree::Value* value) : m_tree(value) {}

    QJsonValue m_qt{QJsonValue::Undefined};
    const JsonTree::Value* m_tree = nullptr;
};
