#pragma once

#include <QRectF>
#include <QSizeF>

#include <optional>

struct PanelButton;

// The fixed canvas the buttons are placed on, in points from its top left (y grows downwards),
// and the grid they snap to.
namespace CanvasGeometry {

constexpr double gridStep = 10;
constexpr double canvasWidth = 360;
constexpr double canvasHeight = 640;

QSizeF fixedCanvasSize();
QRectF canvasRect();

// The frame a button is drawn and clicked in. None when a coordinate or size is not a finite
// number or the button has no area; coordinates and sizes far outside the canvas are pulled in
// to a bound where they stay off the canvas, so painting and hit-testing stay cheap.
std::optional<QRectF> drawableFrame(const PanelButton& button);

} // namespace CanvasGeometry
