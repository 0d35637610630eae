/*
 * Checks that a button's stored numbers give either a finite frame that can be drawn or no frame
 * at all.
 */
#include "canvas/CanvasGeometry.h"
#include "model/document/PanelButton.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace CanvasGeometry;

TEST(CanvasGeometryTest, DrawableFrameSkipsNonNumbersAndEmptyButtonsAndPullsInFarCoordinates)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    const auto frame = [](double x, double y, double w, double h) {
        return drawableFrame(PanelButton(QUuid::createUuid(), QStringLiteral("B"), x, y, w, h));
    };
    EXPECT_EQ(frame(10, 20, 60, 30), QRectF(10, 20, 60, 30));
    EXPECT_FALSE(frame(nan, 0, 60, 30));
    EXPECT_FALSE(frame(0, infinity, 60, 30));
    EXPECT_FALSE(frame(0, 0, nan, 30));
    EXPECT_FALSE(frame(0, 0, 0, 30));
    EXPECT_FALSE(frame(0, 0, 60, -5));

    // Coordinates pulled in from 1e300 must stay on the side they came from: right of the canvas
    // and above it, so the button does not turn up in view.
    const auto far = frame(1e300, -1e300, 1e300, 30);
    ASSERT_TRUE(far);
    EXPECT_GT(far->left(), canvasWidth);
    EXPECT_LT(far->bottom(), 0);
    EXPECT_TRUE(std::isfinite(far->right()));
    EXPECT_LE(far->width(), 1e6);
}
