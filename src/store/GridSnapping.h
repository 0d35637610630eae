#pragma once

// The nearest multiple of `step`, halves away from zero (2.5 steps give 3, -2.5 give -3), so
// a button never lands on a different line than the user sees it nearest to. A step that is
// not a positive finite number leaves the value as it is: dividing by it would write a
// non-number into the panels file.
double snappedToGrid(double value, double step);
