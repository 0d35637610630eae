#pragma once

struct PanelButton;

// The nearest multiple of `step`, halves away from zero (2.5 steps give 3, -2.5 give -3), so
// a button never lands on a different line than the user sees it nearest to. A step that is
// not a positive finite number leaves the value as it is: dividing by it would write a
// non-number into the panels file.
double snappedToGrid(double value, double step);

// A coordinate of a button of `extent` kept inside a canvas of `canvasExtent`: never before 0
// and never so far that the button sticks out; 0 when the button is larger than the canvas.
double clampIntoCanvas(double coordinate, double extent, double canvasExtent);

// A button's position and size moved onto the grid, its width and height at least `minimumSize`.
void snapButtonToGrid(PanelButton& button, double step, double minimumSize);
