/*
 * Drives the main panel's widgets, window and icon styles through simulated clicks and direct
 * calls, then compares state, geometry and rendered pixels. The animated knob is polled with
 * waitUntil until it reaches its end value. The window tests share a defaults store in a temporary
 * folder, through which a saved frame passes from one window to the next. Icons are compared as
 * images made by drawn, because QIcon has no equality operator.
 */
#include "WaitUntil.h"

#include "app/AppStyle.h"
#include "app/BlueToggleStyle.h"
#include "app/CollapsibleDivider.h"
#include "app/DeferredIconEngine.h"
#include "app/MainPanelWindow.h"
#include "app/MainView.h"
#include "platform/defaults/UserDefaults.h"

#include <QApplication>
#include <QCheckBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

TEST(CollapsibleDividerTest, OnlyTheButtonFlipsTheStateAndItsSymbolAndTipFollow)
{
    CollapsibleDivider divider(true, "chevron.up", "chevron.down");
    divider.resize(360, divider.sizeHint().height());
    divider.show();
    EXPECT_EQ(divider.height(), 14);
    // The button is centred: (360 - 28) / 2 = 166, so it covers x from 166 to 193 over the full
    // height.
    EXPECT_EQ(divider.buttonRect(), QRect(166, 0, 28, 14));
    QSignalSpy changes(&divider, &CollapsibleDivider::expandedChanged);

    // Both points, x = 10 and x = 350, are on the divider but outside the button, so neither may
    // emit a change.
    QTest::mouseClick(&divider, Qt::LeftButton, {}, QPoint(10, 7));
    QTest::mouseClick(&divider, Qt::LeftButton, {}, QPoint(350, 7));
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(divider.currentIcon(), "chevron.up");
    EXPECT_EQ(divider.buttonToolTip(), "Collapse");

    QTest::mouseClick(&divider, Qt::LeftButton, {}, divider.buttonRect().center());
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.at(0).at(0).toBool(), false);
    EXPECT_EQ(divider.currentIcon(), "chevron.down");
    EXPECT_EQ(divider.buttonToolTip(), "Expand");
    EXPECT_EQ(divider.buttonRect(), QRect(166, 0, 28, 14));

    // The top left corner is the first pixel of the button and must already count as a hit.
    QTest::mouseClick(&divider, Qt::LeftButton, {}, divider.buttonRect().topLeft());
    EXPECT_TRUE(divider.isExpanded());
    EXPECT_EQ(changes.count(), 2);
}

TEST(BlueToggleStyleTest, TheSwitchIsTheWholeHitAreaAndItsKnobSpringsToTheNewSide)
{
    QCheckBox box;
    auto* style = new BlueToggleStyle;
    // QWidget::setStyle does not take ownership, so the check box is made the parent that deletes
    // the style.
    style->setParent(&box);
    box.setStyle(style);
    box.show();
    EXPECT_GE(box.sizeHint().width(), 40);
    EXPECT_GE(box.sizeHint().height(), 24);

    // This click and the next land 2 pixels from either end, which shows that the full width
    // reacts.
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(2, box.height() / 2));
    EXPECT_TRUE(box.isChecked());
    // The exact comparison holds only if the animation ends on the target value itself, not merely
    // close to it.
    EXPECT_TRUE(waitUntil([&box] { return BlueToggleStyle::knobPosition(&box, true) == 1.0; }));
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(box.width() - 3, box.height() / 2));
    EXPECT_FALSE(box.isChecked());
    EXPECT_TRUE(waitUntil([&box] { return BlueToggleStyle::knobPosition(&box, false) == 0.0; }));
}

TEST(MainPanelWindowTest, TheFirstPlaceIsMeasuredFromTheBottomLeftAndStaysOnScreen)
{
    // The panel starts 700 from the left with its bottom 500 above the screen's bottom: 1400 - 500
    // - 700 gives y = 200. At height 1080 that would be -120, so y becomes the available top, 30.
    // On a 1000 wide screen x is held at 1000 - 360 = 640, and the second screen adds its own
    // offset: 1920 + 700 = 2620.
    const struct {
        const char* name;
        QRect screen;
        QRect available;
        QRect expected;
    } cases[] = {
        {"tall screen", {0, 0, 1920, 1400}, {0, 0, 1920, 1400}, {700, 200, 360, 700}},
        {"short screen: kept under the top", {0, 0, 1920, 1080}, {0, 30, 1920, 1050}, {700, 30, 360, 700}},
        {"narrow screen: kept left of the edge", {0, 0, 1000, 1400}, {0, 0, 1000, 1400}, {640, 200, 360, 700}},
        {"screen lower than the panel", {0, 0, 1024, 600}, {0, 24, 1024, 576}, {664, 24, 360, 576}},
        {"second screen", {1920, 0, 1920, 1400}, {1920, 0, 1920, 1400}, {2620, 200, 360, 700}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MainPanelWindow::initialGeometry(c.screen, c.available), c.expected);
    }
}

class MainPanelWindowFixture : public ::testing::Test {
protected:
    // Must stay declared before the defaults, whose path is built from it.
    QTemporaryDir dir;
    UserDefaults defaults{dir.filePath("defaults.json")};
};

TEST_F(MainPanelWindowFixture, ThePanelFloatsKeepsItsMinimumAndTakesTheKeyboardOnlyWhenAllowed)
{
    MainPanelWindow panel(new QWidget, defaults);
    EXPECT_EQ(panel.windowTitle(), "Vantrel");
    EXPECT_EQ(panel.minimumSize(), QSize(360, 400));
    EXPECT_TRUE(panel.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(panel.acceptsFocus());
    // The native window exists only once the panel has been shown, so windowHandle is read after
    // this.
    panel.orderFront();
    ASSERT_NE(panel.windowHandle(), nullptr);
    EXPECT_TRUE(panel.windowHandle()->flags().testFlag(Qt::WindowDoesNotAcceptFocus));

    panel.setAcceptsFocus(true);
    EXPECT_TRUE(panel.acceptsFocus());
    EXPECT_FALSE(panel.windowHandle()->flags().testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_TRUE(panel.isVisible()) << "switching in place, not by re-creating the window";
    panel.setAcceptsFocus(false);
    EXPECT_TRUE(panel.windowHandle()->flags().testFlag(Qt::WindowDoesNotAcceptFocus));

    // The minimum applies to width and height separately: 100 x 900 becomes 360 x 900.
    panel.resize(100, 100);
    EXPECT_EQ(panel.size(), QSize(360, 400));
    panel.resize(100, 900);
    EXPECT_EQ(panel.size(), QSize(360, 900));
}

TEST_F(MainPanelWindowFixture, ClosingHidesThePanelAndTheNextStartRestoresItsFrame)
{
    {
        // The inner scope destroys the first panel before the next one reads its frame from the
        // same defaults.
        MainPanelWindow panel(new QWidget, defaults);
        panel.orderFront();
        panel.setGeometry(QRect(120, 80, 420, 520));
        EXPECT_TRUE(panel.close());
        EXPECT_FALSE(panel.isVisible());
        // The panel must outlive its closing, since reopen shows the same object again.
        EXPECT_FALSE(panel.testAttribute(Qt::WA_DeleteOnClose));
        panel.reopen();
        EXPECT_TRUE(panel.isVisible());
        panel.saveFrame();
    }
    MainPanelWindow next(new QWidget, defaults);
    EXPECT_EQ(next.geometry(), QRect(120, 80, 420, 520));
}

namespace {

// Converting to one pixel format lets images from different sources compare by content. A ratio of
// 2 asks for 32 x 32 device pixels.
QImage drawn(const QIcon& icon, qreal ratio)
{
    return icon.pixmap(QSize(16, 16), ratio).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

TEST(DeferredIconEngineTest, TheIconIsReadOnceWhenFirstDrawnAndCopiesShareIt)
{
    const QIcon plain = QApplication::style()->standardIcon(QStyle::SP_DialogOkButton);
    int reads = 0;
    // QIcon takes ownership of the engine, and the lambda counts how often the real icon is
    // fetched.
    const QIcon deferred(new DeferredIconEngine([&] {
        ++reads;
        return plain;
    }));
    QToolButton button;
    button.setIcon(deferred);
    const QIcon copy = deferred;
    // Setting the icon on a button and copying it must not fetch it.
    EXPECT_EQ(reads, 0);

    for (const qreal ratio : {1.0, 2.0})
        EXPECT_EQ(drawn(copy, ratio), drawn(plain, ratio)) << ratio;
    EXPECT_EQ(deferred.actualSize(QSize(64, 64)), plain.actualSize(QSize(64, 64)));
    EXPECT_FALSE(button.icon().isNull());
    // Two ratios, a size query and a null check, spread over the copy, the original and the
    // button, share a single fetch.
    EXPECT_EQ(reads, 1);
    EXPECT_TRUE(QIcon(new DeferredIconEngine([] { return QIcon(); })).isNull());
}

TEST(AppStyleTest, TheOverflowArrowsLookAsTheDesktopStylesOwn)
{
    AppStyle style;
    for (const auto arrow : {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton,
                             QStyle::SP_TitleBarCloseButton}) {
        const QIcon own = style.baseStyle()->standardIcon(arrow);
        // Two null icons would draw equal empty images, and the comparison below would pass
        // without proving anything.
        ASSERT_FALSE(own.isNull()) << arrow;
        for (const qreal ratio : {1.0, 2.0})
            EXPECT_EQ(drawn(style.standardIcon(arrow), ratio), drawn(own, ratio)) << arrow << " at " << ratio;
    }
}
