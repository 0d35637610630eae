#pragma once

#include <QFuture>
#include <QMutex>
#include <QThreadPool>

#include <functional>
#include <optional>
#include <utility>

// Writes values on a thread of its own, one after the other in the order they were asked for.
// Only the latest value counts: one asked for while the one before it still waits to start takes
// that one's place, so a burst of changes costs one write more, never one per change, and the
// last write is always of the last value. The caller never waits for a write unless it asks to.
template <typename Value>
class LatestValueWriter {
public:
    // `write` runs on the writer's thread.
    explicit LatestValueWriter(std::function<void(const Value&)> write) : m_write(std::move(write))
    {
        m_thread.setMaxThreadCount(1);
    }
    // Lets the writes asked for finish, so that nothing asked for before the end is lost.
    ~LatestValueWriter() { waitForWrites(); }
    LatestValueWriter(const LatestValueWriter&) = delete;
    LatestValueWriter& operator=(const LatestValueWriter&) = delete;

    void write(Value value)
    {
        QMutexLocker lock(&m_mutex);
        const bool waiting = m_next.has_value();
        m_next = std::move(value);
        if (!waiting)
            m_thread.start([this] { writeNext(); });
    }

    // The writes asked for from now on wait until `released` is finished, as behind a disk that
    // stops answering.
    void hold(QFuture<void> released)
    {
        m_thread.start([released]() mutable { released.waitForFinished(); });
    }

    // Blocks until the values asked for so far are written.
    void waitForWrites() { m_thread.waitForDone(); }

private:
    void writeNext()
    {
        std::optional<Value> value;
        {
            QMutexLocker lock(&m_mutex);
            value = std::exchange(m_next, std::nullopt);
        }
        m_write(*value);
    }

    std::function<void(const Value&)> m_write;
    QMutex m_mutex;
    // Asked for and not yet taken by the writer's thread.
    std::optional<Value> m_next;
    QThreadPool m_thread;
};
