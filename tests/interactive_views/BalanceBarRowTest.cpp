#include "interactive/views/BalanceBarRow.h"

#include <gtest/gtest.h>

namespace {

struct BarCase {
    qint64 left;
    qint64 right;
    qint64 totalAvailable;
    // In a bar 200 points wide.
    double x;
    double width;
    QColor color;
};

QColor rgb(double r, double g, double b)
{
    return QColor::fromRgbF(float(r), float(g), float(b));
}

void expectColor(const QColor& actual, const QColor& expected)
{
    EXPECT_NEAR(actual.redF(), expected.redF(), 0.002);
    EXPECT_NEAR(actual.greenF(), expected.greenF(), 0.002);
    EXPECT_NEAR(actual.blueF(), expected.blueF(), 0.002);
    EXPECT_EQ(actual.alphaF(), 1.0);
}

} // namespace

TEST(BalanceBarRowTest, BarGrowsFromTheCentreAndIsCappedAtHalfTheWidth)
{
    const BarCase cases[] = {
        {0, 0, 0, 100, 0, {}},
        {3, 1, 0, 100, 0, {}},
        {0, 2, 2, 100, 100, rgb(0.88, 0.22, 0.22)},
        {1, 0, 2, 50, 50, rgb(0.95, 0.77, 0.2)},
        {0, 5, 2, 100, 100, rgb(0.88, 0.22, 0.22)},
        {5, 0, 2, 0, 100, rgb(0.88, 0.22, 0.22)},
        {1, 1, 4, 100, 0, rgb(0.2, 0.75, 0.35)},
        {0, 1, 4, 100, 25, rgb(0.575, 0.76, 0.275)},
    };
    for (const BarCase& c : cases) {
        const BalanceBarRow::Bar bar = BalanceBarRow::bar({QStringLiteral("Gait"), c.left, c.right, c.totalAvailable}, 200);
        EXPECT_DOUBLE_EQ(bar.x, c.x) << c.left << "/" << c.right << "/" << c.totalAvailable;
        EXPECT_DOUBLE_EQ(bar.width, c.width) << c.left << "/" << c.right << "/" << c.totalAvailable;
        if (c.width > 0 || c.color.isValid())
            expectColor(BalanceBarRow::barColor(bar.ratio), c.color);
    }
}

TEST(BalanceBarRowTest, ExtremeCountsStayInsideTheBar)
{
    const qint64 most = std::numeric_limits<qint64>::max();
    for (const auto& balance : {BalanceBarRow::CategoryBalance{QString(), -most, most, 1},
                                BalanceBarRow::CategoryBalance{QString(), most, -most, most}}) {
        const BalanceBarRow::Bar bar = BalanceBarRow::bar(balance, 300);
        EXPECT_GE(bar.x, 0);
        EXPECT_LE(bar.x + bar.width, 300);
    }
}
