/*
 * Read-only helpers that derive display text and yes/no answers from a panel's items and findings,
 * keeping no state between calls. A panel item holds one of several row kinds, so the functions
 * that walk items test for a finding first and pass over the rest.
 */
#include "inspector/FindingsQueries.h"

#include <QSet>

#include <algorithm>

namespace FindingsQueries {

QString countText(qint64 count, const QString& noun)
{
    return QString::number(count) + QLatin1Char(' ') + noun + (count == 1 ? QString() : QStringLiteral("s"));
}

qint64 findingCount(const QList<PanelItem>& items)
{
    return std::count_if(items.begin(), items.end(),
                         [](const PanelItem& item) { return std::holds_alternative<InteractiveFinding>(item.row); });
}

// Two implications, Gait on the same side and Balance on another rule, give "Gait (ipsi), Balance
// (contra)"; every rule other than sameSide reads as "contra".
QString implicationSummary(const InteractiveFinding& finding)
{
    QStringList parts;
    for (const InteractiveImplication& implication : finding.implications) {
        const QString side = implication.rule == InteractiveSideRule::sameSide ? QStringLiteral("ipsi")
                                                                               : QStringLiteral("contra");
        parts << implication.category + QStringLiteral(" (") + side + QLatin1Char(')');
    }
    return parts.join(QStringLiteral(", "));
}

QStringList categoriesInUse(const InteractivePanelSpec& spec)
{
    QStringList categories;
    // The set answers whether a category was met before, while the list keeps the order of first
    // use: Gait, Balance, Gait yields Gait, Balance.
    QSet<QString> seen;
    for (const PanelItem& item : spec.items) {
        const auto* finding = std::get_if<InteractiveFinding>(&item.row);
        if (!finding)
            continue;
        for (const InteractiveImplication& implication : finding->implications) {
            if (!seen.contains(implication.category)) {
                seen.insert(implication.category);
                categories << implication.category;
            }
        }
    }
    return categories;
}

bool hasScorableFindings(const InteractivePanelSpec& spec)
{
    return std::any_of(spec.items.begin(), spec.items.end(), [](const PanelItem& item) {
        const auto* finding = std::get_if<InteractiveFinding>(&item.row);
        // One yes/no or numeric finding is enough, and the search stops there.
        return finding && (std::holds_alternative<InteractiveFindingInput::YesNo>(finding->input.answer) ||
                           std::holds_alternative<InteractiveFindingInput::Numeric>(finding->input.answer));
    });
}

} // namespace FindingsQueries
