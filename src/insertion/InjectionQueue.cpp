/*
 * Runs submitted jobs on one worker thread, which loops between next() and the work it hands out.
 * The mutex guards the jobs and the idle task, but work runs with it released, so a job may itself
 * call submit or runWhenIdle.
 */
#include "insertion/InjectionQueue.h"

#include <QDeadlineTimer>
#include <QThread>

InjectionQueue::InjectionQueue(const QString& label, std::function<void()> atEnd) : m_atEnd(std::move(atEnd))
{
    m_thread = QThread::create([this] { run(); });
    m_thread->setObjectName(label);
    m_thread->start();
}

InjectionQueue::~InjectionQueue()
{
    stop();
    if (m_thread)
        m_thread->wait();
    delete m_thread;
}

void InjectionQueue::shutDown(std::chrono::milliseconds grace)
{
    stop();
    // A thread still running after the grace keeps its object, since destroying a running QThread
    // aborts the program.
    if (!m_thread || !m_thread->wait(QDeadlineTimer(grace)))
        return;
    delete m_thread;
    m_thread = nullptr;
}

void InjectionQueue::stop()
{
    {
        std::lock_guard lock(m_mutex);
        // Set under the lock although atomic: otherwise the worker could test it, miss the
        // notification and sleep on.
        m_stopping = true;
        m_jobs.clear();
    }
    m_wake.notify_all();
}

void InjectionQueue::submit(std::function<void()> job)
{
    {
        std::lock_guard lock(m_mutex);
        if (m_stopping)
            return;
        m_jobs.push_back(std::move(job));
    }
    m_wake.notify_one();
}

void InjectionQueue::runWhenIdle(std::chrono::steady_clock::time_point due, std::function<void()> task)
{
    {
        std::lock_guard lock(m_mutex);
        m_idleDue = due;
        m_idleTask = std::move(task);
    }
    m_wake.notify_all();
}

std::function<void()> InjectionQueue::next(bool& last)
{
    std::unique_lock lock(m_mutex);
    const auto ready = [this] { return m_stopping || !m_jobs.empty(); };
    if (!m_idleTask)
        m_wake.wait(lock, ready);
    else if (!m_wake.wait_until(lock, m_idleDue, ready))
        return std::exchange(m_idleTask, nullptr);
    last = m_stopping;
    // When stopping, the idle task goes out without waiting for its time; if there is none, run()
    // gets an empty function and skips it.
    if (m_stopping)
        return std::exchange(m_idleTask, nullptr);
    std::function<void()> job = std::move(m_jobs.front());
    m_jobs.pop_front();
    return job;
}

void InjectionQueue::run()
{
    for (bool last = false; !last;) {
        if (const std::function<void()> work = next(last))
            work();
    }
    if (m_atEnd)
        m_atEnd();
}
