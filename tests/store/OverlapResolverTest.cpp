/*
 * Checks the ways overlapping buttons are separated: stacking a whole canvas, pushing a moved
 * group clear and sliding one button down. Small layouts pin exact positions, while seeded random
 * canvases check rules that must hold for any layout, and a failing seed can be replayed. Sliding
 * is compared with steppedDown, a slow and literal version of the same rule.
 */
#include "store/OverlapResolver.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <cmath>

namespace {

PanelButton frame(double x, double y, double width = 60, double height = 30)
{
    return PanelButton(QUuid::createUuid(), QStringLiteral("b"), x, y, width, height);
}

// A canvas packed far beyond what fits: buttons of mixed sizes dropped at random, on and off
// the grid, many on top of one another.
QList<PanelButton> crowdedCanvas(int count, quint32 seed)
{
    QRandomGenerator random(seed);
    QList<PanelButton> buttons;
    for (int i = 0; i < count; ++i) {
        // Widths run from 20 to 110 and heights from 20 to 60. Both are drawn first so that the
        // position's bounds keep the whole frame inside 360 by 640.
        const double width = 20 + random.bounded(10) * 10, height = 20 + random.bounded(5) * 10;
        buttons.append(frame(random.bounded(360.0 - width), random.bounded(640.0 - height), width, height));
    }
    return buttons;
}

int overlappingPairs(const QList<PanelButton>& buttons)
{
    int pairs = 0;
    for (qsizetype i = 0; i < buttons.size(); ++i) {
        // Starting at i + 1 counts each pair once and never compares a button with itself.
        for (qsizetype j = i + 1; j < buttons.size(); ++j)
            pairs += OverlapResolver::framesOverlap(buttons[i], buttons[j]);
    }
    return pairs;
}

// Slides as the rule is worded: one grid step at a time.
double steppedDown(PanelButton button, const QList<PanelButton>& others, double step, double lowestY)
{
    const auto blocked = [&] {
        for (const PanelButton& other : others) {
            if (other.id != button.id && OverlapResolver::framesOverlap(button, other))
                return true;
        }
        return false;
    };
    // The last step is cut short at lowestY, so a button can end there still overlapping.
    while (blocked() && button.y < lowestY)
        button.y = std::min(button.y + step, lowestY);
    return button.y;
}

TEST(OverlapResolverTest, FramesThatOnlyTouchDoNotOverlap)
{
    const PanelButton base = frame(0, 0);
    // The base covers 0 to 60 across and 0 to 30 down. Sharing an edge or corner is no overlap,
    // and neither is a frame of zero width inside it.
    const struct {
        PanelButton other;
        bool overlaps;
    } cases[] = {
        {frame(60, 0), false}, {frame(0, 30), false}, {frame(60, 30), false}, {frame(59.5, 29.5), true},
        {frame(10, 10, 0, 10), false}, {frame(-10, -10, 100, 100), true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OverlapResolver::framesOverlap(base, c.other), c.overlaps) << c.other.x << "," << c.other.y;
}

TEST(OverlapResolverTest, StackingACrowdedCanvasLeavesNoOverlapAndOnlyMovesDown)
{
    for (quint32 seed = 1; seed <= 20; ++seed) {
        const QList<PanelButton> before = crowdedCanvas(200, seed);
        QList<PanelButton> after = before;
        // Stacking is given no canvas height: 200 buttons averaging 65 by 40 need about 520000
        // square units, and 360 by 640 offers 230400, so some end below the canvas.
        OverlapResolver::stack(after, 10);
        ASSERT_EQ(after.size(), before.size());
        EXPECT_EQ(overlappingPairs(after), 0) << "seed " << seed;
        for (qsizetype i = 0; i < after.size(); ++i) {
            EXPECT_EQ(after[i].id, before[i].id);
            EXPECT_DOUBLE_EQ(after[i].x, before[i].x);
            EXPECT_GE(after[i].y, before[i].y);
        }
    }
}

TEST(OverlapResolverTest, PushingAMovedGroupOnACrowdedCanvasEndsInsideTheCanvas)
{
    for (quint32 seed = 1; seed <= 20; ++seed) {
        QList<PanelButton> buttons = crowdedCanvas(200, seed);
        QSet<QUuid> moved;
        for (qsizetype i = 0; i < buttons.size(); i += 7)
            moved.insert(buttons[i].id);
        // The result is ignored, because a canvas this full may leave no free place; only the
        // bounds are checked.
        OverlapResolver::pushClear(buttons, moved, QSizeF(360, 640), 10, 200);
        for (const PanelButton& button : buttons) {
            EXPECT_GE(button.x, 0);
            EXPECT_LE(button.x + button.width, 360);
            EXPECT_LE(button.y + button.height, 640);
        }
    }
}

TEST(OverlapResolverTest, APushStopsAsSoonAsTheGroupIsFree)
{
    // Two moved buttons step together until the first of them only touches its neighbour.
    QList<PanelButton> buttons = {frame(0, 0), frame(100, 0), frame(100, 10), frame(0, 100)};
    const QSet<QUuid> moved = {buttons[2].id, buttons[3].id};
    // Each step adds 10 to x and y. The button at (100, 10) still overlaps its neighbour at (110,
    // 20) and only touches it at (120, 30), so both moved buttons stop after two steps.
    EXPECT_TRUE(OverlapResolver::pushClear(buttons, moved, QSizeF(360, 640), 10, 200));
    EXPECT_DOUBLE_EQ(buttons[2].x, 120);
    EXPECT_DOUBLE_EQ(buttons[2].y, 30);
    EXPECT_DOUBLE_EQ(buttons[3].y, 120);
    EXPECT_FALSE(OverlapResolver::pushClear(buttons, moved, QSizeF(360, 640), 10, 200));
}

TEST(OverlapResolverTest, SlidingJumpsToWhereSteppingWouldStop)
{
    for (quint32 seed = 1; seed <= 50; ++seed) {
        const QList<PanelButton> others = crowdedCanvas(120, seed);
        QRandomGenerator random(seed);
        for (const double step : {10.0, 7.0, 2.5}) {
            PanelButton button = frame(random.bounded(300), random.bounded(600), 60, 30);
            // steppedDown takes the button by value, so slideDown below starts from the same
            // place.
            const double expected = steppedDown(button, others, step, 610);
            OverlapResolver::slideDown(button, others, step, 610);
            EXPECT_DOUBLE_EQ(button.y, expected) << "seed " << seed << " step " << step;
        }
    }
}

TEST(OverlapResolverTest, SlidingWithAStepThatCannotMoveLeavesTheButton)
{
    const QList<PanelButton> others = {frame(0, 0)};
    for (const double step : {0.0, -10.0, std::nan(""), HUGE_VAL}) {
        PanelButton button = frame(0, 0);
        OverlapResolver::slideDown(button, others, step, 610);
        EXPECT_DOUBLE_EQ(button.y, 0);
    }
    PanelButton tiny = frame(0, 0);
    // Stepping 30 units at 1e-300 each would never finish, so this passes only if the slide
    // computes its stop directly.
    OverlapResolver::slideDown(tiny, others, 1e-300, 610);
    EXPECT_DOUBLE_EQ(tiny.y, 30);
}

} // namespace
