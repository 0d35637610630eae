/*
 * Rounds coordinates to grid lines and limits them to a canvas, working on plain numbers without
 * state.
 */
#include "store/GridSnapping.h"

#include "model/document/PanelButton.h"

#include <algorithm>
#include <cmath>

double snappedToGrid(double value, double step)
{
    // Written as a negation so that a NaN step is caught too.
    if (!(step > 0) || !std::isfinite(step))
        return value;
    return std::round(value / step) * step;
}

double clampIntoCanvas(double coordinate, double extent, double canvasExtent)
{
    return std::min(std::max(0.0, canvasExtent - extent), std::max(0.0, coordinate));
}

void snapButtonToGrid(PanelButton& button, double step, double minimumSize)
{
    button.x = snappedToGrid(button.x, step);
    button.y = snappedToGrid(button.y, step);
    // The minimum comes after rounding and wins over the grid: width 12, step 10 and minimum 15
    // give 15.
    button.width = std::max(snappedToGrid(button.width, step), minimumSize);
    button.height = std::max(snappedToGrid(button.height, step), minimumSize);
}
