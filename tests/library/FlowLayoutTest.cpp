#include "library/widgets/FlowLayout.h"

#include "QtPrinting.h"

#include <QWidget>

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
        const FlowLayout::Arrangement arranged = FlowLayout::arrange(c.limit, c.sizes, 12);
        ASSERT_EQ(arranged.frames.size(), c.origins.size());
        for (qsizetype i = 0; i < c.origins.size(); ++i) {
            EXPECT_EQ(arranged.frames[i].topLeft(), c.origins[i]) << i;
            EXPECT_EQ(arranged.frames[i].size(), c.sizes[i]) << i;
        }
        EXPECT_EQ(arranged.size, c.size);
    }
}

TEST(FlowLayoutTest, PlacesChildrenInsideTheBoundsAtTheirPreferredSizes)
{
    QWidget host;
    auto* layout = new FlowLayout(12, &host);
    for (int i = 0; i < 4; ++i) {
        auto* child = new QWidget(&host);
        child->setFixedSize(90, 30);
        layout->addWidget(child);
    }
    layout->setGeometry(QRect(5, 7, 300, 200));
    EXPECT_EQ(layout->itemAt(2)->geometry(), QRect(209, 7, 90, 30));
    EXPECT_EQ(layout->itemAt(3)->geometry(), QRect(5, 49, 90, 30));
    EXPECT_EQ(layout->heightForWidth(300), 72);
    EXPECT_EQ(layout->sizeHint(), QSize(10, 3 * 42 + 30));
}
