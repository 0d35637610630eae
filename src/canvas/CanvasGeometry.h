#pragma once

#include <QPainterPath>
#include <QRectF>
#include <QSizeF>

#include <optional>

struct PanelButton;

// The fixed canvas the buttons are placed on, in points from its top left (y grows downwards),
// and the grid they snap to.
namespace CanvasGeometry {

constexpr double gridStep = 10;
// The smallest width and height a resize leaves a button with.
constexpr double minSize = 20;
constexpr double canvasWidth = 360;
constexpr double canvasHeight = 640;

QSizeF fixedCanvasSize();
QRectF canvasRect();

// The frame a button is drawn and clicked in. None when a coordinate or size is not a finite
// number or the button has no area; coordinates and sizes far outside the canvas are pulled in
// to a bound where they stay off the canvas, so painting and hit-testing stay cheap.
std::optional<QRectF> drawableFrame(const PanelButton& button);

// Whether two frames overlap by more than an edge: frames that only touch do not, a frame of
// no width or height does when it lies across the other.
bool intersects(const QRectF& a, const QRectF& b);

// The hit test of an item on the canvas, by its shape. The canvas clips its items, and Qt
// hit-tests a clipped item by its whole bounding rectangle, so an outline or handles drawn
// around a button would take clicks meant for the canvas or a neighbour.
bool shapeCollides(const QPainterPath& shape, const QPainterPath& path, Qt::ItemSelectionMode mode);

} // namespace CanvasGeometry
