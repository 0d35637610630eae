/*
 * Checks the two pieces of grid arithmetic, rounding to a step and keeping a button within the
 * canvas, on plain numbers.
 */
#include "store/GridSnapping.h"

#include <gtest/gtest.h>

TEST(GridSnappingTest, SnapRoundsHalvesAwayFromZero)
{
    const struct {
        double value;
        double snapped;
    } cases[] = {{14, 10}, {15, 20}, {-15, -20}, {4.9, 0}, {-4.9, 0}, {25, 30}, {-25, -30}, {0, 0}, {355, 360}};
    for (const auto& c : cases)
        EXPECT_EQ(snappedToGrid(c.value, 10), c.snapped) << c.value;
}

TEST(GridSnappingTest, ClampKeepsAButtonInsideTheCanvasOrAtZeroWhenTooLarge)
{
    // 310 + 60 passes 360 by 10, so the button moves back to 300.
    EXPECT_EQ(clampIntoCanvas(310, 60, 360), 300);
    EXPECT_EQ(clampIntoCanvas(-20, 60, 360), 0);
    EXPECT_EQ(clampIntoCanvas(120, 60, 360), 120);
    EXPECT_EQ(clampIntoCanvas(50, 400, 360), 0);
}
