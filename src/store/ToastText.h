#pragma once

#include <QString>

// "1 button", "3 buttons", "0 buttons".
QString buttonCountText(qsizetype count);
// The integer part of a size in points ("45" for 45.9), as the resize and match toasts name it.
QString wholePointsText(double points);
