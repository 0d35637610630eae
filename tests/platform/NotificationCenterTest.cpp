/*
 * Checks that a post is queued for the main thread's event loop, not delivered inside post(),
 * whichever thread it comes from.
 */
#include "platform/notifications/NotificationCenter.h"

#include <QCoreApplication>
#include "WaitUntil.h"

#include <QThread>

#include <gtest/gtest.h>

TEST(NotificationCenterTest, APostFromAWorkerThreadIsDeliveredOnTheMainThreadInOrder)
{
    auto& center = NotificationCenter::shared();
    QStringList received;
    bool onMainThread = true;
    const auto token = center.addObserver(QStringLiteral("Worker"), [&](const Notification& note) {
        onMainThread = onMainThread && QThread::currentThread() == QCoreApplication::instance()->thread();
        received << note.userInfo.value(QStringLiteral("n")).toString();
    });

    std::unique_ptr<QThread> worker(QThread::create([&center] {
        for (int i = 0; i < 5; ++i)
            center.post(QStringLiteral("Worker"), {{QStringLiteral("n"), QString::number(i)}});
        // Nobody observes this name here; it must not reach the "Worker" observer as a sixth note.
        center.post(QStringLiteral("Other"));
    }));
    worker->start();
    worker->wait();

    // wait() blocks the main thread without running its event loop, so the five posts are still
    // queued.
    EXPECT_TRUE(received.isEmpty());
    ASSERT_TRUE(waitUntil([&] { return received.size() == 5; }));
    EXPECT_EQ(received, (QStringList{"0", "1", "2", "3", "4"}));
    EXPECT_TRUE(onMainThread);
    // The center is shared by the whole process and the observer refers to locals of this test, so
    // it must go before they do.
    center.removeObserver(token);
}

TEST(NotificationCenterTest, ARemovedObserverHearsNothingMore)
{
    auto& center = NotificationCenter::shared();
    int heard = 0;
    const auto token = center.addObserver(QStringLiteral("Once"), [&](const Notification&) { ++heard; });
    center.post(QStringLiteral("Once"));
    // The post is already queued here; removal has to stop that one too, not just later posts.
    center.removeObserver(token);
    QCoreApplication::processEvents();
    EXPECT_EQ(heard, 0);
}
