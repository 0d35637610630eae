#pragma once

#include "platform/clock/Clock.h"

#include <vector>

// A clock that moves only when told to; scheduled work runs inside advance(), in time order.
class ManualClock final : public Clock {
public:
    explicit ManualClock(QDateTime start = QDateTime(QDate(2026, 1, 15), QTime(9, 30)));

    QDateTime now() const override;
    std::chrono::nanoseconds uptime() const override;
    ScheduledTask schedule(std::chrono::nanoseconds delay, std::function<void()> action) override;

    void advance(std::chrono::nanoseconds step);
    void setNow(const QDateTime& now);
    int pendingCount() const;

private:
    struct Entry {
        std::chrono::nanoseconds due;
        quint64 order;
        std::shared_ptr<ScheduledTask::State> state;
        std::function<void()> action;
    };

    QDateTime m_wallStart;
    std::chrono::nanoseconds m_uptime{0};
    quint64 m_nextOrder = 0;
    std::vector<Entry> m_entries;
};
