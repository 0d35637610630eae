#pragma once

#include "model/document/InteractiveFinding.h"

#include <QList>
#include <QWidget>

class InteractiveFindingsViewModel;
class QSpinBox;

// The row of a finding graded by side: a line per side, left first, with one counter from 0 to
// maxAttempts per failure type. It reads and writes the view model's counts itself.
class GradedFindingRow : public QWidget {
    Q_OBJECT
public:
    GradedFindingRow(const InteractiveFinding& finding, qint64 maxAttempts, const QList<GradedFailureType>& failureTypes,
                     InteractiveFindingsViewModel& viewModel, QWidget* parent = nullptr);

    // A count below 1 removes the counter's entry.
    void setCount(qint64 count, InteractiveSide side, const GradedFailureType& failureType);
    void refresh();
    // The counter of one side and failure type, by the failure type's place.
    QSpinBox* counter(InteractiveSide side, int failureIndex) const;

private:
    QWidget* sideLine(InteractiveSide side, int maximum);

    InteractiveFinding m_finding;
    QList<GradedFailureType> m_failureTypes;
    InteractiveFindingsViewModel& m_viewModel;
    QList<QSpinBox*> m_counters;
};
