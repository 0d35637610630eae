/*
 * Moves a clock by hand to pin down that tasks run inside advance(), in order of due time and only
 * while their handle lives.
 */
#include "platform/clock/ManualClock.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

TEST(ManualClockTest, RunsDueTasksInTimeOrderAndSkipsCancelledOnes)
{
    ManualClock clock;
    std::vector<int> ran;
    ScheduledTask late = clock.schedule(300ms, [&] { ran.push_back(3); });
    ScheduledTask early = clock.schedule(100ms, [&] { ran.push_back(1); });
    ScheduledTask cancelled = clock.schedule(200ms, [&] { ran.push_back(2); });
    cancelled.cancel();

    // 250ms passes the tasks at 100ms and 200ms; the next 50ms lands exactly on 300ms, which
    // already counts as due.
    clock.advance(250ms);
    EXPECT_EQ(ran, std::vector<int>{1});
    EXPECT_FALSE(early.isPending());
    EXPECT_TRUE(late.isPending());
    clock.advance(50ms);
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
}

TEST(ManualClockTest, ADroppedHandleNeverRuns)
{
    ManualClock clock;
    bool ran = false;
    { ScheduledTask task = clock.schedule(10ms, [&] { ran = true; }); }
    clock.advance(1s);
    EXPECT_FALSE(ran);
}

TEST(ManualClockTest, TasksScheduledWhileAdvancingRunWhenDueInTheSameStep)
{
    ManualClock clock;
    ScheduledTask inner;
    int runs = 0;
    ScheduledTask outer = clock.schedule(10ms, [&] { inner = clock.schedule(10ms, [&] { ++runs; }); });
    // The inner task counts from the outer one's due time, 10ms + 10ms = 20ms, not from the 15ms
    // where this step ends.
    clock.advance(15ms);
    EXPECT_EQ(runs, 0);
    clock.advance(5ms);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(clock.uptime(), 20ms);
}
