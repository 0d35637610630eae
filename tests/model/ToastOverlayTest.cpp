/*
 * Drives the toast overlay in a real host widget, from a toast being shown to its view being laid
 * out, closed by the button and expiring. The manager holds the state and the overlay follows it,
 * so the test acts on the manager or the button and then looks at both. State is read at once,
 * while visibility and position are polled because they may settle only after events have run.
 */
#include "model/toasts/ToastManager.h"
#include "model/widgets/ToastOverlay.h"
#include "model/widgets/ToastView.h"
#include "platform/clock/ManualClock.h"

#include "WaitUntil.h"

#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

TEST(ToastOverlayTest, TheToastSitsAtTheBottomWrapsLongTextAndTheCloseButtonDismisses)
{
    ManualClock clock;
    ToastManager toasts(clock, NotificationCenter::shared());
    QWidget host;
    host.resize(360, 700);
    // Declared after the host and the manager it is given, so it is destroyed before either of
    // them.
    ToastOverlay overlay(&host, toasts);
    host.show();

    toasts.show(QStringLiteral("Edit mode enabled"), Toast::Style::info, 3.0);
    ASSERT_TRUE(waitUntil([&] { return overlay.view()->isVisible(); }));
    // The height is asked for at the view's present width, since only there do wrapped lines make
    // a long message taller than a short one.
    const int shortHeight = overlay.view()->heightForWidth(overlay.view()->width());

    toasts.show(QString(QStringLiteral("A long message that has to wrap onto several lines ")).repeated(4),
                Toast::Style::error, 3.0);
    const int longHeight = overlay.view()->heightForWidth(overlay.view()->width());
    EXPECT_GT(longHeight, shortHeight);
    ASSERT_TRUE(waitUntil([&] {
        // The frame is the view's parent, the widget that is placed in the host. With a host 700
        // high its bottom must lie from 661 to 700.
        const QRect frame = overlay.view()->parentWidget()->geometry();
        return frame.bottom() <= host.height() && frame.bottom() > host.height() - 40;
    }));

    auto* close = overlay.view()->findChild<QToolButton*>();
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->toolTip(), "Dismiss");
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_FALSE(toasts.currentToast());
    EXPECT_TRUE(waitUntil([&] { return !overlay.view()->parentWidget()->isVisible(); }));

    toasts.show(QStringLiteral("Saved"), Toast::Style::success, 3.0);
    clock.advance(3s);
    EXPECT_FALSE(overlay.isShowingToast());
}
