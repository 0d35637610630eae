#include "interactive/views/GradedFindingRow.h"

#include "interactive/InteractiveFindingsViewModel.h"
#include "interactive/views/GradedCounter.h"
#include "interactive/views/ViewParts.h"
#include "model/text/VisibleText.h"
#include "model/widgets/SystemFonts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace {

const InteractiveSide lineSides[] = {InteractiveSide::left, InteractiveSide::right};

} // namespace

GradedFindingRow::GradedFindingRow(const InteractiveFinding& finding, qint64 maxAttempts,
                                   const QList<GradedFailureType>& failureTypes,
                                   InteractiveFindingsViewModel& viewModel, QWidget* parent)
    : QWidget(parent), m_finding(finding), m_failureTypes(failureTypes), m_viewModel(viewModel)
{
    // A file may carry any number: a negative limit allows only 0, a huge one stops at the
    // largest count a counter can show.
    const int maximum = int(std::clamp<qint64>(maxAttempts, 0, std::numeric_limits<int>::max()));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 6, 0, 6);
    column->setSpacing(6);
    column->addWidget(ViewParts::findingTitle(finding));
    if (QWidget* description = ViewParts::findingDescription(finding))
        column->addWidget(description);
    for (InteractiveSide side : lineSides)
        column->addWidget(sideLine(side, maximum));
    connect(&m_viewModel, &InteractiveFindingsViewModel::gradedCountsChanged, this, &GradedFindingRow::refresh);
    refresh();
}

QWidget* GradedFindingRow::sideLine(InteractiveSide side, int maximum)
{
    auto* line = new QWidget;
    // Counters past the sheet's width are cut off rather than widening it, which would push
    // every row's choices out of sight: a file may hold many failure types or long labels.
    line->setMinimumWidth(1);
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    auto* letter = new QLabel(side == InteractiveSide::left ? QStringLiteral("L") : QStringLiteral("R"));
    letter->setFont(SystemFonts::system(12, QFont::DemiBold));
    letter->setFixedWidth(16);
    letter->setAlignment(Qt::AlignCenter);
    layout->addWidget(letter);
    for (const GradedFailureType& failure : m_failureTypes) {
        auto* counter = new GradedCounter;
        counter->setRange(0, maximum);
        counter->setPrefix(VisibleText::of(failure.label) + QStringLiteral(": "));
        counter->setFont(SystemFonts::caption());
        connect(counter, &QSpinBox::valueChanged, this,
                [this, side, failure](int value) { setCount(value, side, failure); });
        layout->addWidget(counter);
        m_counters << counter;
    }
    layout->addStretch(1);
    return line;
}

QSpinBox* GradedFindingRow::counter(InteractiveSide side, int failureIndex) const
{
    const int line = side == InteractiveSide::left ? 0 : 1;
    return m_counters.at(line * m_failureTypes.size() + failureIndex);
}

void GradedFindingRow::setCount(qint64 count, InteractiveSide side, const GradedFailureType& failureType)
{
    const QString key = InteractiveFindingsViewModel::gradedKey(m_finding.id, side, failureType.id);
    QHash<QString, qint64> counts = m_viewModel.gradedCounts();
    if (count < 1) {
        if (!counts.contains(key))
            return;
        counts.remove(key);
    } else {
        counts.insert(key, count);
    }
    m_viewModel.setGradedCounts(counts);
}

void GradedFindingRow::refresh()
{
    for (InteractiveSide side : lineSides) {
        for (int i = 0; i < m_failureTypes.size(); ++i) {
            QSpinBox* box = counter(side, i);
            const QSignalBlocker quiet(box);
            box->setValue(int(std::min<qint64>(
                m_viewModel.gradedCount(m_finding.id, side, m_failureTypes.at(i).id), box->maximum())));
        }
    }
}
