#include "WaitUntil.h"

#include "insertion/InjectionQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

using namespace std::chrono_literals;

TEST(InjectionQueueTest, TheShutdownDropsWaitingJobsAndDoesNotWaitOutARunningOne)
{
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> started = false;
    std::atomic<int> laterJobs = 0;
    {
        InjectionQueue queue(QStringLiteral("test.queue"));
        queue.submit([&] {
            started = true;
            released.wait();
        });
        queue.submit([&] { ++laterJobs; });
        ASSERT_TRUE(waitUntil([&] { return started.load(); }));

        queue.shutDown(10ms);
        queue.submit([&] { ++laterJobs; });
        // The running job ends on its own; the queue, still there, lets its thread finish.
        release.set_value();
    }
    EXPECT_EQ(laterJobs, 0);
}

TEST(InjectionQueueTest, AnIdleQueueShutsDownAtOnceAndTakesNoMoreJobs)
{
    std::atomic<int> jobs = 0;
    InjectionQueue queue(QStringLiteral("test.queue"));
    queue.submit([&] { ++jobs; });
    ASSERT_TRUE(waitUntil([&] { return jobs == 1; }));

    queue.shutDown(10s);
    queue.submit([&] { ++jobs; });
    EXPECT_EQ(jobs, 1);
}

TEST(InjectionQueueTest, ARunningJobSeesTheShutdownAndCanEndBetweenItsSteps)
{
    std::atomic<int> steps = 0;
    std::atomic<bool> ended = false;
    InjectionQueue queue(QStringLiteral("test.queue"));
    queue.submit([&] {
        while (!queue.isStopping()) {
            ++steps;
            std::this_thread::sleep_for(1ms);
        }
        ended = true;
    });
    ASSERT_TRUE(waitUntil([&] { return steps > 0; }));

    queue.shutDown(10s);
    EXPECT_TRUE(ended);
}
