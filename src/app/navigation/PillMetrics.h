#pragma once

// The sizes of the navigation pills, all following the pill scale s of the settings: 0 the
// smallest the settings offer, 1 the largest.
struct PillMetrics {
    // Gap between neighbouring pills, whatever the scale.
    static constexpr double interItemSpacing = 5;
    // The scale actually used for a stored one that is not a number, and the range a stored
    // number is held to, so that a hand-edited setting cannot make pills of no size or of
    // thousands of points.
    static constexpr double defaultScale = 1;
    static constexpr double smallestScale = 0;
    static constexpr double largestScale = 4;

    double scale = defaultScale;

    static PillMetrics forScale(double storedScale);

    // Also the width of every pill.
    double minItemWidth() const { return 32 * scale + 60; }
    double pillHeight() const { return 10 * scale + 26; }
    double fontSize() const { return 4 * scale + 11; }
    double horizontalPadding() const { return 6 * scale + 8; }
};
