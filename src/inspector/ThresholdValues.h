#pragma once

#include "model/document/NumericThreshold.h"

#include <QList>

// The screening thresholds as the inspector edits them: whole numbers, shown truncated toward
// zero, whatever a stored value holds.
namespace ThresholdValues {

// A new entry: at least (≥) `value`, no label, a new id.
NumericThreshold newEntry(double value);
// One above the largest existing value truncated to a whole number, 1 for none; never fails,
// also for values that are not finite or beyond the 64-bit range.
double nextTotalValue(const QList<NumericThreshold>& totals);

} // namespace ThresholdValues
