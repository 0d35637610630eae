#pragma once

class QWidget;

// Turns the mouse wheel by `notches` (positive scrolls down) over the middle of `widget`, as the
// window system delivers it: to the innermost widget under the pointer, passed on to the
// parents while each ignores it.
void turnWheelOver(QWidget* widget, int notches);
