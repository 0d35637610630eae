/*
 * Tests how long a toast stays and what ends it, on a clock that moves only when the test advances
 * it, so no test waits for real seconds. Each test shows toasts, advances to just before or
 * exactly onto the moment of expiry, and reads the current toast. The last test comes in through
 * the shared notification center from another thread, and there the event loop has to run before
 * the toast appears.
 */
#include "model/toasts/ToastManager.h"
#include "platform/clock/ManualClock.h"

#include "WaitUntil.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

class ToastManagerTest : public ::testing::Test {
protected:
    // Must stay declared before the manager, which is built with it: members are constructed in
    // this order and destroyed in reverse.
    ManualClock clock;
    ToastManager toasts{clock, NotificationCenter::shared()};
};

TEST_F(ToastManagerTest, ASecondToastReplacesTheFirstAndGetsItsFullDuration)
{
    toasts.show(QStringLiteral("first"), Toast::Style::info, 3.0);
    const QUuid firstID = toasts.currentToast()->id;
    clock.advance(1s);
    toasts.show(QStringLiteral("second"), Toast::Style::success, 3.0);
    EXPECT_EQ(toasts.currentToast()->message, "second");
    EXPECT_NE(toasts.currentToast()->id, firstID);

    // The time is now 3 s, when the first toast would have ended. The second, shown at 1 s, must
    // outlive that moment and end at 4 s.
    clock.advance(2s);
    ASSERT_TRUE(toasts.currentToast());
    EXPECT_EQ(toasts.currentToast()->message, "second");
    clock.advance(1s);
    EXPECT_FALSE(toasts.currentToast());
}

TEST_F(ToastManagerTest, DismissClearsAtOnceAndALaterToastStaysItsFullTime)
{
    QSignalSpy changes(&toasts, &ToastManager::currentToastChanged);
    toasts.dismiss();
    // Dismissing when nothing is shown must not announce a change.
    EXPECT_EQ(changes.count(), 0);

    toasts.show(QStringLiteral("a"), Toast::Style::warning, 3.0);
    clock.advance(2s);
    toasts.dismiss();
    EXPECT_FALSE(toasts.currentToast());
    toasts.show(QStringLiteral("b"), Toast::Style::warning, 3.0);
    // "b" was shown at 2 s and ends at 5 s. This step goes to 4.9 s, past the 3 s at which the
    // dismissed "a" was due, so a wait left over from "a" would show here.
    clock.advance(2900ms);
    EXPECT_TRUE(toasts.currentToast());
    clock.advance(100ms);
    EXPECT_FALSE(toasts.currentToast());
}

TEST_F(ToastManagerTest, OddDurationsNeitherCrashNorLinger)
{
    toasts.show(QStringLiteral("negative"), Toast::Style::info, -1);
    // Advancing by nothing still runs what is already due, so a negative or not-a-number duration
    // acts as a wait of zero.
    clock.advance(0ns);
    EXPECT_FALSE(toasts.currentToast());
    toasts.show(QStringLiteral("nan"), Toast::Style::info, std::nan(""));
    clock.advance(0ns);
    EXPECT_FALSE(toasts.currentToast());
    // Beyond what a Qt timer can wait, the toast still goes, at the longest wait there is.
    toasts.show(QStringLiteral("a month"), Toast::Style::info, 30.0 * 86400);
    // 30 days are 2592000000 ms, but an int ends at 2147483647, about 24.8 days. The toast is
    // still there one millisecond before that and gone on it.
    clock.advance(std::chrono::milliseconds(std::numeric_limits<int>::max() - 1));
    EXPECT_TRUE(toasts.currentToast());
    clock.advance(1ms);
    EXPECT_FALSE(toasts.currentToast());
    // Infinity is not cut down to the longest wait: the toast is still there after 400 days.
    toasts.show(QStringLiteral("forever"), Toast::Style::info, std::numeric_limits<double>::infinity());
    clock.advance(std::chrono::hours(24 * 400));
    EXPECT_TRUE(toasts.currentToast());
}

TEST_F(ToastManagerTest, TheInjectorErrorNotificationShowsAnErrorToastFromAnyThread)
{
    std::unique_ptr<QThread> worker(QThread::create([] {
        // The first post has no message and the second has a number in its place; the toast
        // expected below is that of the third, whose message is a string.
        NotificationCenter::shared().post(ToastManager::textInjectorErrorNotification);
        NotificationCenter::shared().post(ToastManager::textInjectorErrorNotification, {{"message", 42}});
        NotificationCenter::shared().post(ToastManager::textInjectorErrorNotification,
                                          {{"message", QStringLiteral("Failed to create keyboard event source")}});
    }));
    worker->start();
    worker->wait();

    // The notification is handed to this thread through queued calls, so the worker having ended
    // does not mean the toast is there. Events must run first.
    ASSERT_TRUE(waitUntil([&] { return toasts.currentToast().has_value(); }));
    EXPECT_EQ(toasts.currentToast()->message, "Failed to create keyboard event source");
    EXPECT_EQ(toasts.currentToast()->style, Toast::Style::error);
    EXPECT_EQ(Toast::symbolName(toasts.currentToast()->style), "xmark.circle.fill");
    clock.advance(3s);
    EXPECT_FALSE(toasts.currentToast());
}

} // namespace
