#include "WaitUntil.h"

#include "insertion/InjectionQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>
#include <future>
#include <thread>

using namespace std::chrono_literals;

// The task at the end waits for the running job too, however long it takes.
TEST(InjectionQueueTest, TheShutdownDropsWaitingJobsAndDoesNotWaitOutARunningOne)
{
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> started = false;
    std::atomic<int> laterJobs = 0;
    std::atomic<bool> ended = false;
    {
        InjectionQueue queue(QStringLiteral("test.queue"), [&] { ended = true; });
        queue.submit([&] {
            started = true;
            released.wait();
        });
        queue.submit([&] { ++laterJobs; });
        ASSERT_TRUE(waitUntil([&] { return started.load(); }));

        queue.shutDown(10ms);
        queue.submit([&] { ++laterJobs; });
        EXPECT_FALSE(ended);
        // The running job ends on its own; the queue, still there, lets its thread finish.
        release.set_value();
    }
    EXPECT_EQ(laterJobs, 0);
    EXPECT_TRUE(ended);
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

// The idle task stands back for every job that comes before it is due, runs once, and a later
// one replaces it; the shutdown runs a task still waiting at once, and then the task at the end,
// on the thread of the jobs.
TEST(InjectionQueueTest, AnIdleTaskWaitsForTheJobsBeforeItAndRunsAtTheShutdownAtTheLatest)
{
    std::mutex mutex;
    std::vector<std::string> order;
    const auto note = [&](const std::string& what) {
        std::lock_guard lock(mutex);
        order.push_back(what);
    };
    const auto notes = [&] {
        std::lock_guard lock(mutex);
        return order;
    };
    std::thread::id jobThread;
    InjectionQueue queue(QStringLiteral("test.queue"), [&] {
        if (std::this_thread::get_id() == jobThread)
            note("at the end");
    });
    queue.submit([&] {
        jobThread = std::this_thread::get_id();
        queue.runWhenIdle(std::chrono::steady_clock::now() + 200ms, [&] { note("replaced"); });
        queue.runWhenIdle(std::chrono::steady_clock::now() + 200ms, [&] { note("idle"); });
        note("first");
    });
    queue.submit([&] { note("second"); });
    ASSERT_TRUE(waitUntil([&] { return notes().size() == 3; }));
    EXPECT_EQ(notes(), (std::vector<std::string>{"first", "second", "idle"}));

    std::atomic<bool> registered = false;
    queue.submit([&] {
        queue.runWhenIdle(std::chrono::steady_clock::now() + 1h, [&] { note("at the shutdown"); });
        registered = true;
    });
    ASSERT_TRUE(waitUntil([&] { return registered.load(); }));
    queue.shutDown(10s);
    EXPECT_EQ(notes(), (std::vector<std::string>{"first", "second", "idle", "at the shutdown", "at the end"}));
}
