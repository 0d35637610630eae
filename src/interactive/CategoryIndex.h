#pragma once

#include "model/document/InteractiveFinding.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <string_view>
#include <unordered_map>

// The implication categories of a list of findings, numbered in order of first appearance.
// Scoring adds up per category for every answer click; numbering the names once lets it index
// lists instead of hashing a name per contribution. The names are looked up as views into the
// findings, which must outlive the index, through the standard library's hash: on a sheet of
// 200 findings Qt's string hash took a fifth of the time of a click.
class CategoryIndex {
public:
    explicit CategoryIndex(const QList<InteractiveFinding>& findings);

    // In order of first appearance, walking the findings and then their implications.
    const QStringList& names() const { return m_names; }
    // The number of a category, or -1 when no implication names it.
    int numberOf(const QString& name) const;
    // The number of the category of an implication, by the implication's position among the
    // implications of all findings in order.
    int numberAt(qsizetype implicationPosition) const { return m_numberAt.at(implicationPosition); }
    // How many findings have at least one implication in the category.
    qint64 findingCount(int number) const { return m_findingCounts.at(number); }
    // How many findings have at least one implication in any of the categories.
    qint64 findingCount(const QList<int>& numbers) const;

private:
    std::unordered_map<std::u16string_view, int> m_numbers;
    QStringList m_names;
    QList<int> m_numberAt;
    // Per finding, the position after its last implication.
    QList<qsizetype> m_implicationsEnd;
    QList<qint64> m_findingCounts;
};
