#include "library/TemplateFilter.h"

#include "library/DuplicateKey.h"
#include "model/text/VisibleText.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QSet>

#include <algorithm>
#include <numeric>

const QString TemplateFilter::allCategories = QStringLiteral("All");

namespace {

// Sort keys are worked out once per label: the library may hold tens of thousands. Labels are
// case-folded first because the collator of the "C" locale compares plain code points and
// ignores its case setting. A key covers the start of a label a view shows; labels alike that
// far keep their order.
void sortByLabel(QList<ButtonTemplate>& templates)
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    QList<QCollatorSortKey> keys;
    keys.reserve(templates.size());
    for (const ButtonTemplate& buttonTemplate : std::as_const(templates))
        keys.append(collator.sortKey(buttonTemplate.label.left(VisibleText::limit).toCaseFolded()));
    QList<qsizetype> order(templates.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&keys](qsizetype a, qsizetype b) { return keys[a] < keys[b]; });
    QList<ButtonTemplate> sorted;
    sorted.reserve(templates.size());
    for (qsizetype index : order)
        sorted.append(templates[index]);
    templates = std::move(sorted);
}

} // namespace

QList<ButtonTemplate> TemplateFilter::apply(const QMap<QString, QList<ButtonTemplate>>& templates) const
{
    if (!selectedCategory)
        return {};
    QList<ButtonTemplate> shown;
    if (*selectedCategory == allCategories) {
        for (const QList<ButtonTemplate>& category : templates)
            shown.append(category);
    } else {
        shown = templates.value(*selectedCategory);
    }
    if (sortAlphabetically)
        sortByLabel(shown);
    if (hideDuplicates) {
        // A key reads the texts of the template it is made from; removing the templates after it
        // moves that template's texts, but never frees them.
        QSet<DuplicateKey> seen;
        seen.reserve(shown.size());
        shown.removeIf([&seen](const ButtonTemplate& buttonTemplate) {
            const qsizetype before = seen.size();
            seen.insert(DuplicateKey(buttonTemplate));
            return seen.size() == before;
        });
    }
    return shown;
}
