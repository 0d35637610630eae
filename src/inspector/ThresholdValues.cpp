#include "inspector/ThresholdValues.h"

#include "interactive/ClampedArithmetic.h"

#include <limits>

namespace ThresholdValues {

NumericThreshold newEntry(double value)
{
    NumericThreshold entry;
    entry.op = NumericOperator::greaterThanOrEqual;
    entry.value = value;
    return entry;
}

double nextTotalValue(const QList<NumericThreshold>& totals)
{
    if (totals.isEmpty())
        return 1;
    qint64 largest = std::numeric_limits<qint64>::min();
    for (const NumericThreshold& entry : totals)
        largest = std::max(largest, truncatedToInteger(entry.value));
    return double(largest == std::numeric_limits<qint64>::max() ? largest : largest + 1);
}

} // namespace ThresholdValues
