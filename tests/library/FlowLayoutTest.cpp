#include "library/FlowLayout.h"

#include "QtPrinting.h"


#include <gtest/gtest.h>

namespace {

QList<QSizeF> widths(const QList<double>& list, double height = 30)
{
    QList<QSizeF> sizes;
    for (double width : list)
        sizes.append(QSizeF(width, height));
    return sizes;
}

} // namespace

TEST(FlowLayoutTest, WrapsWhenTheNextItemWouldPassTheWidth)
{
    const struct {
        const char* name;
        double limit;
        QList<QSizeF> sizes;
        QList<QPointF> origins;
        QSizeF size;
    } cases[] = {
        {"three in a row, fourth below", 300, widths({90, 90, 90, 90}), {{0, 0}, {102, 0}, {204, 0}, {0, 42}},
         {300, 72}},
        {"exact fit stays", 294, widths({90, 90, 90}), {{0, 0}, {102, 0}, {204, 0}}, {294, 30}},
        {"one short wraps", 293, widths({90, 90, 90}), {{0, 0}, {102, 0}, {0, 42}}, {293, 72}},
        {"too wide alone", 100, widths({40, 150, 40}), {{0, 0}, {0, 42}, {0, 84}}, {100, 114}},
        {"unspecified width stacks", FlowLayout::unspecifiedWidth, widths({20, 20}), {{0, 0}, {0, 42}},
         {10, 72}},
        {"tallest sets the row", 300, {{50, 20}, {50, 40}, {50, 30}, {250, 10}}, {{0, 0}, {62, 0}, {124, 0}, {0, 52}},
         {300, 62}},
        {"empty", 300, {}, {}, {300, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FlowLayout::Arrangement arranged = FlowLayout(12).arrange(c.limit, c.sizes);
        ASSERT_EQ(arranged.frames.size(), c.origins.size());
        for (qsizetype i = 0; i < c.origins.size(); ++i) {
            EXPECT_EQ(arranged.frames[i].topLeft(), c.origins[i]) << i;
            EXPECT_EQ(arranged.frames[i].size(), c.sizes[i]) << i;
        }
        EXPECT_EQ(arranged.size, c.size);
    }
}

TEST(FlowLayoutTest, PlacesChildrenInsideTheBoundsAndMeasuresUnspecifiedWidthsAsTen)
{
    const FlowLayout layout(12);
    const QList<QSizeF> sizes = widths({90, 90, 90, 90});
    const QList<QRectF> frames = layout.placeSubviews(QRectF(5, 7, 300, 200), sizes);
    EXPECT_EQ(frames[2], QRectF(209, 7, 90, 30));
    EXPECT_EQ(frames[3], QRectF(5, 49, 90, 30));
    EXPECT_EQ(layout.sizeThatFits(300.0, sizes), QSizeF(300, 72));
    EXPECT_EQ(layout.sizeThatFits(std::nullopt, sizes), QSizeF(10, 3 * 42 + 30));
}
