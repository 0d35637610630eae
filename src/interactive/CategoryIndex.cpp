/*
 * Numbers the category names of all implications in one walk over the findings, and fills lists
 * that later queries read by category number or by implication position. The constructor does all
 * the building, so the queries change nothing.
 */
#include "interactive/CategoryIndex.h"

#include <algorithm>

namespace {

std::u16string_view viewOf(const QString& text)
{
    return {QStringView(text).utf16(), size_t(text.size())};
}

} // namespace

CategoryIndex::CategoryIndex(const QList<InteractiveFinding>& findings)
{
    // The last finding counted per category, so that a finding naming it twice counts once.
    QList<qsizetype> lastCounted;
    for (qsizetype finding = 0; finding < findings.size(); ++finding) {
        for (const InteractiveImplication& implication : findings[finding].implications) {
            // A name already present keeps its first number, so categories A, B, A get 0, 1, 0.
            // The number offered to a new name is the length of m_names before it is appended.
            const auto [entry, added] = m_numbers.try_emplace(viewOf(implication.category), int(m_names.size()));
            if (added) {
                m_names.append(implication.category);
                m_findingCounts.append(0);
                lastCounted.append(-1);
            }
            const int number = entry->second;
            m_numberAt.append(number);
            if (lastCounted[number] != finding) {
                lastCounted[number] = finding;
                ++m_findingCounts[number];
            }
        }
        m_implicationsEnd.append(m_numberAt.size());
    }
}

int CategoryIndex::numberOf(const QString& name) const
{
    const auto entry = m_numbers.find(viewOf(name));
    return entry == m_numbers.end() ? -1 : entry->second;
}

qint64 CategoryIndex::findingCount(const QList<int>& numbers) const
{
    QList<bool> wanted(m_names.size(), false);
    for (const int number : numbers)
        wanted[number] = true;
    qint64 count = 0;
    qsizetype begin = 0;
    for (const qsizetype end : m_implicationsEnd) {
        // any_of adds 1 or 0, so a finding with two wanted categories counts once and one without
        // implications adds nothing.
        count += std::any_of(m_numberAt.begin() + begin, m_numberAt.begin() + end,
                             [&wanted](int number) { return wanted[number]; });
        begin = end;
    }
    return count;
}
