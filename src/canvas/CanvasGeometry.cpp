/*
 * Holds the canvas's measurements and the frame, overlap and hit tests made on it.
 */
#include "canvas/CanvasGeometry.h"

#include "model/document/PanelButton.h"

#include <algorithm>
#include <cmath>

namespace CanvasGeometry {

namespace {

// Far enough off the canvas that nothing beyond it can be seen, near enough for exact painting.
constexpr double farBound = 100'000;

} // namespace

QSizeF fixedCanvasSize()
{
    return {canvasWidth, canvasHeight};
}

QRectF canvasRect()
{
    return {QPointF(0, 0), fixedCanvasSize()};
}

std::optional<QRectF> drawableFrame(const PanelButton& button)
{
    const double values[] = {button.x, button.y, button.width, button.height};
    if (!std::all_of(std::begin(values), std::end(values), [](double value) { return std::isfinite(value); }))
        return std::nullopt;
    if (button.width <= 0 || button.height <= 0)
        return std::nullopt;
    // Sizes need only an upper bound, as zero and negative ones have returned above. A button at x
    // = 250000 with width 80 gets a frame at 100000, still 80 wide.
    return QRectF(std::clamp(button.x, -farBound, farBound), std::clamp(button.y, -farBound, farBound),
                  std::min(button.width, farBound), std::min(button.height, farBound));
}

bool intersects(const QRectF& a, const QRectF& b)
{
    // Normalizing turns negative sizes around, so the edge comparisons hold. Spans 0 to 10 and 10
    // to 20 do not overlap, because 10 > 10 is false.
    const QRectF first = a.normalized();
    const QRectF second = b.normalized();
    return first.right() > second.left() && second.right() > first.left() && first.bottom() > second.top() &&
           second.bottom() > first.top();
}

bool shapeCollides(const QPainterPath& shape, const QPainterPath& path, Qt::ItemSelectionMode mode)
{
    // The remaining modes ask for the whole shape to lie within the path.
    if (mode == Qt::IntersectsItemShape || mode == Qt::IntersectsItemBoundingRect)
        return path.intersects(shape);
    return path.contains(shape);
}

} // namespace CanvasGeometry
