/*
 * Checks a colour swatch by itself: how it writes a colour as hex text, and how it works with the
 * shared colour panel. A click opens the panel on the swatch's colour, and later changes come back
 * through the callback. The panel outlives the swatches, so tests close it when done.
 */
#include "inspector/EditorHexSwatchPicker.h"

#include "model/widgets/InspectorColorPanelBridge.h"

#include <QColorDialog>
#include <QTest>

#include <gtest/gtest.h>

struct HexCase {
    const char* name;
    QColor color;
    QString hex;
};

class HexTextTest : public ::testing::TestWithParam<HexCase> {};

TEST_P(HexTextTest, AColourIsReportedAsSixUpperCaseDigits)
{
    EXPECT_EQ(EditorHexSwatchPicker::hexText(GetParam().color), GetParam().hex);
}

// The half value is 0.5 * 255 = 127.5, which rounds up to 128, or 80 in hex. An invalid colour
// gives mid grey, not the black its components would suggest.
INSTANTIATE_TEST_SUITE_P(Colours, HexTextTest,
                         ::testing::Values(HexCase{"Red", QColor(255, 0, 0), "#FF0000"},
                                           HexCase{"AlphaDropped", QColor(0x12, 0xAB, 0xEF, 40), "#12ABEF"},
                                           HexCase{"HalvesRoundUp", QColor::fromRgbF(0.5, 0, 1), "#8000FF"},
                                           HexCase{"NoColour", QColor(), "#808080"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EditorHexSwatchPicker, OpensThePanelOnItsColourWithoutReportingItAndReportsEveryPick)
{
    QStringList reported;
    EditorHexSwatchPicker swatch(QColor(0x3B, 0x82, 0xF6), [&](const QString& hex) { reported << hex; }, 28, 6, true);
    swatch.show();
    QTest::mouseClick(&swatch, Qt::LeftButton);
    InspectorColorPanelBridge& bridge = InspectorColorPanelBridge::shared();
    EXPECT_TRUE(bridge.panel()->isVisible());
    EXPECT_EQ(bridge.panel()->currentColor(), QColor(0x3B, 0x82, 0xF6));
    // Opening the panel sets its colour, which must not come back as a pick.
    EXPECT_TRUE(reported.isEmpty());

    bridge.colorChanged(Qt::red);
    // The same colour is sent twice because a repeated pick is still reported, not filtered out.
    bridge.colorChanged(Qt::red);
    EXPECT_EQ(reported, QStringList({"#FF0000", "#FF0000"}));
    EXPECT_EQ(swatch.working(), QColor(Qt::red));
    bridge.close();
}

TEST(EditorHexSwatchPicker, APickAfterTheSwatchIsGoneReachesNothing)
{
    int reported = 0;
    auto swatch = std::make_unique<EditorHexSwatchPicker>(Qt::blue, [&](const QString&) { ++reported; }, 28, 6, true);
    swatch->show();
    QTest::mouseClick(swatch.get(), Qt::LeftButton);
    // Destroys the swatch while the panel is still open on it, so the next colour has no receiver
    // and the counter must stay at 0.
    swatch.reset();
    InspectorColorPanelBridge::shared().colorChanged(Qt::red);
    EXPECT_EQ(reported, 0);
    InspectorColorPanelBridge::shared().close();
}
