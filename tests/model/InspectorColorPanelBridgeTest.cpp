/*
 * Checks a shared colour dialog that reports changes to whoever opened it last. Opening sets the
 * receiving handler and shows the dialog; closing hides it and ends the reports, but the dialog
 * and its colour remain. The tests change the colour through the dialog itself, as a user's choice
 * would.
 */
#include "model/widgets/InspectorColorPanelBridge.h"

#include <QColorDialog>
#include <QWindow>

#include <gtest/gtest.h>

TEST(InspectorColorPanelBridgeTest, ThePanelOpensLiveAboveOtherWindowsWithAlphaAndWithoutModality)
{
    InspectorColorPanelBridge bridge;
    QWidget mainPanel;
    mainPanel.setWindowFlag(Qt::WindowStaysOnTopHint);
    // The window must be shown first: a widget has no window handle, and so nothing to compare
    // below, until its native window exists.
    mainPanel.show();
    bridge.open([](const QColor&) {}, &mainPanel);
    QColorDialog* panel = bridge.panel();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->windowHandle()->transientParent(), mainPanel.windowHandle());
    EXPECT_FALSE(panel->isModal());
    EXPECT_TRUE(panel->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(panel->testOption(QColorDialog::ShowAlphaChannel));
    EXPECT_TRUE(panel->testOption(QColorDialog::NoButtons));
    bridge.close();
    EXPECT_FALSE(panel->isVisible());
}

TEST(InspectorColorPanelBridgeTest, EveryChangeGoesToTheLatestHandlerOnlyUntilClosed)
{
    InspectorColorPanelBridge bridge;
    QList<QColor> first;
    QList<QColor> second;
    bridge.open([&](const QColor& color) { first << color; });
    bridge.panel()->setCurrentColor(QColor(10, 20, 30));
    bridge.panel()->setCurrentColor(QColor(11, 21, 31));
    // Opened again without closing: the new handler replaces the old one, whose list must stay at
    // two colours.
    bridge.open([&](const QColor& color) { second << color; });
    bridge.panel()->setCurrentColor(QColor(12, 22, 32, 128));
    EXPECT_EQ(first, (QList<QColor>{QColor(10, 20, 30), QColor(11, 21, 31)}));
    ASSERT_FALSE(second.isEmpty());
    // Only the last colour is compared, which leaves open how many reports came before it. The
    // alpha of 128 must survive the trip.
    EXPECT_EQ(second.last(), QColor(12, 22, 32, 128));

    const qsizetype received = second.size();
    bridge.close();
    bridge.panel()->setCurrentColor(QColor(200, 0, 0));
    // A second close must do no harm.
    bridge.close();
    EXPECT_EQ(second.size(), received);

    bridge.open([](const QColor&) {});
    // The colour set while closed was not reported, but opening again must not reset it.
    EXPECT_EQ(bridge.panel()->currentColor(), QColor(200, 0, 0));
}
