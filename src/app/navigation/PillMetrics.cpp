/*
 * Turns a stored scale into usable metrics: 7 is held to 4, -1 to 0, and NaN or an infinity gives
 * the default 1.
 */
#include "app/navigation/PillMetrics.h"

#include <algorithm>
#include <cmath>

PillMetrics PillMetrics::forScale(double storedScale)
{
    if (!std::isfinite(storedScale))
        return PillMetrics{};
    return PillMetrics{std::clamp(storedScale, smallestScale, largestScale)};
}
