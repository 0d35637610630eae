#pragma once

#include "model/document/InteractivePanelSpec.h"

#include <QString>
#include <QStringList>

// What the interactive sections of the inspector show about a panel's findings.
namespace FindingsQueries {

// "1 finding", "0 findings", "2 items": the count, a blank, the noun, and "s" unless it is 1.
QString countText(qint64 count, const QString& noun);
// Finding rows only; headings, breaks and images do not count.
qint64 findingCount(const QList<PanelItem>& items);
// "Gait (ipsi), Balance (contra)": each implication's category and side rule, in order; empty
// without implications.
QString implicationSummary(const InteractiveFinding& finding);
// Every implication category of the findings, each once at its first use, compared exactly.
QStringList categoriesInUse(const InteractivePanelSpec& spec);
// Whether some finding is answered yes/no or with a number, so screening thresholds apply;
// side answers do not count, nor does being left out of the output.
bool hasScorableFindings(const InteractivePanelSpec& spec);

} // namespace FindingsQueries
