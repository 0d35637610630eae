#pragma once

#include <QRectF>
#include <QSizeF>

#include <optional>

struct PanelButton;

// The fixed canvas the buttons are placed on, in points from its top left (y grows downwards),
// and the grid they snap to.
namespace CanvasGeometry {

constexpr double gridStep = 10;
constexpr double minSize = 20;
constexpr double canvasWidth = 360;
constexpr double canvasHeight = 640;

QSizeF fixedCanvasSize();
QRectF canvasRect();

// The nearest multiple of `step`, a half rounding away from zero: 14 → 10, 15 → 20, −15 → −20.
double snap(double value, double step = gridStep);
// A coordinate of a button of `extent` kept inside a canvas of `canvasExtent`; 0 when the
// button is larger than the canvas.
double clampIntoCanvas(double coordinate, double extent, double canvasExtent);

// The frame a button is drawn and clicked in. None when a coordinate or size is not a finite
// number or the button has no area; coordinates and sizes far outside the canvas are pulled in
// to a bound where they stay off the canvas, so painting and hit-testing stay cheap.
std::optional<QRectF> drawableFrame(const PanelButton& button);

} // namespace CanvasGeometry
