/*
 * Orders buttons by one pairwise comparison, which the in-place stable sort applies with the
 * caller's tolerance.
 */
#include "store/ReadingOrder.h"

#include <algorithm>
#include <cmath>

bool ReadingOrder::comesBefore(const PanelButton& a, const PanelButton& b, double rowTolerance)
{
    // With tolerance 10, tops at 100 and 109 share a row, but 100 and 110 do not.
    if (std::abs(a.y - b.y) < rowTolerance)
        return a.x < b.x;
    return a.y < b.y;
}

void ReadingOrder::sort(QList<PanelButton>& buttons, double rowTolerance)
{
    std::stable_sort(buttons.begin(), buttons.end(), [rowTolerance](const PanelButton& a, const PanelButton& b) {
        return comesBefore(a, b, rowTolerance);
    });
}
