#include "store/GridSnapping.h"

#include <cmath>

double snappedToGrid(double value, double step)
{
    if (!(step > 0) || !std::isfinite(step))
        return value;
    return std::round(value / step) * step;
}
