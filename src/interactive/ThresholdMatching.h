#pragma once

#include "model/document/CategoryThreshold.h"
#include "model/document/NumericThreshold.h"

#include <QList>
#include <QString>

#include <optional>

// The one way every interpretation threshold is tested and chosen. A threshold holds when its
// operator relates the measured value to its value (NumericOperator's evaluate, IEEE rules).
// Where several hold, the highest value wins and equal values go to the one listed first.

// Highest value first, stably. A NaN value has no place among the numbers; it goes after all
// of them, so that a threshold "≠ NaN", which holds for every value, wins only when nothing
// else holds.
QList<NumericThreshold> sortNumericThresholdsDescending(QList<NumericThreshold> thresholds);
QList<CategoryThreshold> sortCategoryThresholdsDescending(QList<CategoryThreshold> thresholds);

// Whether any of the thresholds, tried in order, holds for `measured`; an empty list never does.
bool anyThresholdHolds(const QList<NumericThreshold>& thresholds, double measured);

// The label of the best threshold among those with a label that hold for `measured`.
std::optional<QString> bestMatchingLabel(const QList<NumericThreshold>& thresholds, double measured);
// The same among the thresholds of `category`.
std::optional<QString> bestMatchingLabel(const QList<CategoryThreshold>& thresholds, const QString& category,
                                         double measured);
