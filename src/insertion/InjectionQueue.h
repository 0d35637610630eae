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
    explicit InjectionQueue(const QString& label);
    // Lets the running job end and drops the jobs not yet started.
    ~InjectionQueue();
    InjectionQueue(const InjectionQueue&) = delete;
    InjectionQueue& operator=(const InjectionQueue&) = delete;

    // Any thread; a job submitted after the shutdown is dropped.
    void submit(std::function<void()> job);

    // For the end of the program: drops the jobs not yet started and waits up to `grace` for
    // the running one. A job that takes longer is left to end with the process, so the queue
    // must then outlive the program. Main thread.
    void shutDown(std::chrono::milliseconds grace);
    // Set from the shutdown on: a long job checks it between steps so it can end at a point
    // where nothing is left half done (a key left pressed repeats in the user's window).
    bool isStopping() const { return m_stopping.load(); }

private:
    void run();
    void stop();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_jobs;
    std::atomic<bool> m_stopping = false;
    QThread* m_thread = nullptr;
};
