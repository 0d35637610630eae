#pragma once

#include <QString>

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

    // Any thread.
    void submit(std::function<void()> job);

private:
    void run();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_jobs;
    bool m_stopping = false;
    QThread* m_thread = nullptr;
};
