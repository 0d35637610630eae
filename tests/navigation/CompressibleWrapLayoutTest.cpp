/*
 * Checks the layout arithmetic of rows of children on plain numbers, without making a widget.
 * arrange is tested as a whole: children stay in one row at natural or shrunk widths if they can,
 * and otherwise go into rows of cells of the minimum width. compressToFit and packRows are then
 * tested alone, as the shrinking and the row counts have edges of their own. The expected figures
 * use a gap of 5 between children, 6 between rows and mostly a minimum of 60.
 */
#include "app/navigation/CompressibleWrapLayout.h"

#include "QtPrinting.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using Layout = CompressibleWrapLayout;

QList<QSizeF> widthsOf(const QList<double>& widths, double height = 36)
{
    QList<QSizeF> sizes;
    for (const double width : widths)
        sizes << QSizeF(width, height);
    return sizes;
}

Layout::Parameters withMinimum(double minItemWidth, bool justified = false)
{
    // The first number is the gap between rows and the second the gap within a row: rows 36 high
    // start at 0 and 42, and a child 100 wide is followed by one at 105.
    return {6, 5, minItemWidth, justified};
}

} // namespace

TEST(CompressibleWrapLayoutTest, ArrangesChildrenInOneRowShrunkTogetherOrInRowsOfMinimumCells)
{
    // One point short: 204 less the gap of 5 leaves 199 for 200, a factor of 0.995 and widths of
    // 99.5. Wrapped at 200, three cells take 3 * 60 + 2 * 5 = 190 and a fourth would need 255.
    // Justifying shares the spare room among the gaps, (200 - 180) / 2 = 10, giving 0, 70 and 140,
    // while the last row keeps the gap of 5. Two rows are 36 + 6 + 36 = 78 high.
    const struct {
        const char* name;
        QList<QSizeF> children;
        std::optional<double> available;
        Layout::Parameters parameters;
        QList<QRectF> frames;
        double height;
    } cases[] = {
        {"no children", {}, 300, withMinimum(60), {}, 0},
        {"natural widths that fit exactly", widthsOf({100, 100}), 205, withMinimum(60),
         {{0, 0, 100, 36}, {105, 0, 100, 36}}, 36},
        {"one point short: both shrink by one factor and fill the row", widthsOf({100, 100}), 204, withMinimum(60),
         {{0, 0, 99.5, 36}, {104.5, 0, 99.5, 36}}, 36},
        {"a child narrower than the minimum keeps its width while all fit", widthsOf({40, 100}), 500,
         withMinimum(60), {{0, 0, 40, 36}, {45, 0, 100, 36}}, 36},
        {"the row is as tall as its tallest child", {QSizeF(50, 20), QSizeF(50, 30)}, 500, withMinimum(60),
         {{0, 0, 50, 30}, {55, 0, 50, 30}}, 30},
        {"a narrow child that does not fit wraps; one wrapped row is never justified", widthsOf({40, 100}), 140,
         withMinimum(60, true), {{0, 0, 60, 36}, {65, 0, 60, 36}}, 36},
        {"a single child wider than the row is shrunk to it", widthsOf({200}), 100, withMinimum(60),
         {{0, 0, 100, 36}}, 36},
        {"a single child on a row just under the minimum gets the minimum", widthsOf({200}), 59.7, withMinimum(60),
         {{0, 0, 60, 36}}, 36},
        {"a single child on a row well under the minimum is wrapped alone at the minimum", widthsOf({200}), 59,
         withMinimum(60), {{0, 0, 60, 36}}, 36},
        {"a row narrower than the minimum holds one child per row", widthsOf({100, 100, 100}), 50, withMinimum(60),
         {{0, 0, 60, 36}, {0, 42, 60, 36}, {0, 84, 60, 36}}, 120},
        {"wrapped rows pack minimum cells from the left", widthsOf({100, 100, 100, 100, 100}), 200, withMinimum(60),
         {{0, 0, 60, 36}, {65, 0, 60, 36}, {130, 0, 60, 36}, {0, 42, 60, 36}, {65, 42, 60, 36}}, 78},
        {"justified: every row but the last ends at the right edge", widthsOf({100, 100, 100, 100, 100}), 200,
         withMinimum(60, true),
         {{0, 0, 60, 36}, {70, 0, 60, 36}, {140, 0, 60, 36}, {0, 42, 60, 36}, {65, 42, 60, 36}}, 78},
        {"justified rows of one child keep the plain gap", widthsOf({100, 100}), 100, withMinimum(60, true),
         {{0, 0, 60, 36}, {0, 42, 60, 36}}, 78},
        {"an unspecified width is taken as 800", widthsOf({400, 395}), std::nullopt, withMinimum(60),
         {{0, 0, 400, 36}, {405, 0, 395, 36}}, 36},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Layout::Arrangement arrangement = Layout::arrange(c.children, c.available, c.parameters);
        EXPECT_EQ(arrangement.frames, c.frames);
        // The reported width is the one offered, or 800 if none was, even where the cells are
        // wider: at 50 the frames are still 60.
        EXPECT_EQ(arrangement.size, QSizeF(c.available.value_or(800), c.height));
    }
}

TEST(CompressibleWrapLayoutTest, CompressionKeepsOneFactorAndAllowsHalfAPointOfOvershoot)
{
    // Three children of 100, 200 and 300 in 370 have 360 left after two gaps, a factor of 0.6. For
    // 40 and 100 the factor must rise to 1.5 to bring the narrow one to 60, which makes the other
    // 150 and no longer fits. Widths of 0 cannot be scaled up, so they are set to the minimum. One
    // child of 60 fits in 59.5 but not in 59.49.
    const struct {
        const char* name;
        QList<double> widths;
        double available;
        QList<double> compressed;
        bool fits;
    } cases[] = {
        {"nothing to place", {}, 10, {}, true},
        {"children of width 0 are raised to the minimum", {0, 0}, 4, {60, 60}, false},
        {"a common factor above 1 is needed for a narrow child", {40, 100}, 140, {60, 150}, false},
        {"the sum may pass the width by half a point", {200}, 59.5, {60}, true},
        {"but not by more", {200}, 59.49, {60}, false},
        {"shrinking three below the minimum stops at it", {100, 100, 100}, 160, {60, 60, 60}, false},
        {"shrinking three by a common factor", {100, 200, 300}, 370, {60, 120, 180}, true},
        {"shrinking three to exactly the minimum", {100, 100, 100}, 190, {60, 60, 60}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Layout::Compression compression = Layout::compressToFit(c.widths, c.available, 5, 60);
        // Scaling leaves rounding errors, so the widths are compared with a tolerance; Pointwise
        // also fails if the number of widths differs.
        EXPECT_THAT(compression.widths, ::testing::Pointwise(::testing::DoubleNear(1e-9), c.compressed));
        EXPECT_EQ(compression.fits, c.fits);
    }
}

TEST(CompressibleWrapLayoutTest, RowsTakeTheirFirstChildWhateverTheWidthAndAddUpToTheCount)
{
    // Three cells need exactly 190, so 189.9 holds only two: the half point that compressToFit
    // allows does not apply here. At 1000, fifteen cells take 970 and sixteen would take 1035,
    // hence twenty rows of 15. A width of 0 still gives each row one child, or the packing would
    // not get on.
    const struct {
        int count;
        double available;
        QList<int> rows;
    } cases[] = {
        {0, 100, {}},
        {3, 0, {1, 1, 1}},
        {7, 190, {3, 3, 1}},
        {6, 189.9, {2, 2, 2}},
        {300, 1000, QList<int>(20, 15)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(Layout::packRows(c.count, c.available, 5, 60), c.rows);
    }
}
