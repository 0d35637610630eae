#pragma once

#include <QtGlobal>

// The integer arithmetic of the scoring, defined for every input: results that do not fit
// in 64 bits stop at the nearest limit.

// a × b × c, exact when it fits, else the limit on the side of its sign.
qint64 clampedProduct(qint64 a, qint64 b, qint64 c);

// The value truncated toward zero; beyond the 64-bit range the nearest limit, and 0 for NaN.
qint64 truncatedToInteger(double value);
