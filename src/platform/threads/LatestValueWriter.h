#pragma once

#include <QFuture>
#include <QMutex>
#include <QThreadPool>

#include <functional>
#include <memory>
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
        if (m_waiting) {
            **m_waiting = std::move(value);
            return;
        }
        auto slot = std::make_shared<std::optional<Value>>(std::move(value));
        m_waiting = slot;
        m_thread.start([this, slot] { writeNext(slot); });
    }

    // The writes asked for from now on wait until `released` is finished, as behind a disk that
    // stops answering.
    void hold(QFuture<void> released)
    {
        QMutexLocker lock(&m_mutex);
        // A write waiting to start keeps its value; later ones queue behind the hold.
        m_waiting.reset();
        m_thread.start([released]() mutable { released.waitForFinished(); });
    }

    // Blocks until the values asked for so far are written.
    void waitForWrites() { m_thread.waitForDone(); }

private:
    using Slot = std::shared_ptr<std::optional<Value>>;

    void writeNext(const Slot& slot)
    {
        std::optional<Value> value;
        {
            QMutexLocker lock(&m_mutex);
            value = std::exchange(*slot, std::nullopt);
            if (m_waiting == slot)
                m_waiting.reset();
        }
        m_write(*value);
    }

    std::function<void(const Value&)> m_write;
    QMutex m_mutex;
    // The value of the write queued and not yet started, which a later value replaces.
    Slot m_waiting;
    QThreadPool m_thread;
};
