#pragma once

#include "model/document/InteractivePanelSpec.h"

#include <QList>
#include <QString>

#include <optional>

// Short ways to write the findings and sheet definitions of the interactive tests. Every finding
// made here is named after its id: id "a" has the test name "a test".

InteractiveImplication implication(const QString& category, qint64 weight = 1,
                                   InteractiveSideRule rule = InteractiveSideRule::sameSide);
NumericThreshold threshold(NumericOperator op, double value, const QString& label = {});
CategoryThreshold categoryThreshold(const QString& category, NumericOperator op, double value, const QString& label);
GradedFailureType failureType(const QString& id, const QString& label, qint64 weight);

InteractiveFinding yesNoFinding(const QString& id, std::optional<bool> failingAnswer,
                                const QList<InteractiveImplication>& implications = {implication("Screening")});
InteractiveFinding numericFinding(const QString& id, const QList<NumericThreshold>& thresholds,
                                  const QList<InteractiveImplication>& implications = {implication("Screening")});
InteractiveFinding sideSelectFinding(const QString& id, const QList<InteractiveImplication>& implications);
InteractiveFinding gradedFinding(const QString& id, const QList<GradedFailureType>& failureTypes,
                                 const QList<InteractiveImplication>& implications);

// Graded responses keyed by the given grades.
QMap<QString, GradedResponseInfo> gradedResponses(const QStringList& grades);

// A sheet definition whose rows are the findings, in order.
InteractivePanelSpec specOf(const QList<InteractiveFinding>& findings);
