#include "store/ToastText.h"

#include <cmath>

QString buttonCountText(qsizetype count)
{
    return QString::number(count) + (count == 1 ? QStringLiteral(" button") : QStringLiteral(" buttons"));
}

QString wholePointsText(double points)
{
    // Adding zero turns the -0 of a truncated -0.5 into 0.
    return QString::number(std::trunc(points) + 0.0, 'f', 0);
}
