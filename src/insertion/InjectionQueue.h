#pragma once

#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

class QThread;

// A serial queue on a worker thread of its own: jobs run one at a time, in the order they were
// submitted, and a running job is never interrupted.
class InjectionQueue {
public:
    // `atEnd` runs on the queue's thread as it ends, after the last job and the idle task: what
    // the jobs kept on that thread is let go of there.
    explicit InjectionQueue(const QString& label, std::function<void()> atEnd = {});
    // Lets the running job end and drops the jobs not yet started.
    ~InjectionQueue();
    InjectionQueue(const InjectionQueue&) = delete;
    InjectionQueue& operator=(const InjectionQueue&) = delete;

    // Any thread; a job submitted after the shutdown is dropped.
    void submit(std::function<void()> job);
    // Runs `task` on the queue's thread once no job has come until `due`: jobs submitted before
    // then run first, and the task waits for the next moment without one. The shutdown runs it
    // at once, before the thread ends. A later call replaces a task not yet run.
    void runWhenIdle(std::chrono::steady_clock::time_point due, std::function<void()> task);

    // For the end of the program: drops the jobs not yet started and waits up to `grace` for
    // the running one, the idle task and the task at the end. A job that takes longer is left to
    // end with the process, so the queue must then outlive the program. Main thread.
    void shutDown(std::chrono::milliseconds grace);
    // Set from the shutdown on: a long job checks it between steps so it can end at a point
    // where nothing is left half done (a key left pressed repeats in the user's window).
    bool isStopping() const { return m_stopping.load(); }

private:
    void run();
    void stop();
    // The next job, or the idle task once it is due or the queue stops; empty when stopping
    // with nothing left to do.
    std::function<void()> next(bool& last);

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_jobs;
    std::function<void()> m_idleTask;
    std::chrono::steady_clock::time_point m_idleDue;
    const std::function<void()> m_atEnd;
    std::atomic<bool> m_stopping = false;
    QThread* m_thread = nullptr;
};
