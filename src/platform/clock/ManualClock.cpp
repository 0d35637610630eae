#include "platform/clock/ManualClock.h"

#include <algorithm>

ManualClock::ManualClock(QDateTime start) : m_wallStart(std::move(start)) {}

QDateTime ManualClock::now() const
{
    return m_wallStart.addMSecs(std::chrono::duration_cast<std::chrono::milliseconds>(m_uptime).count());
}

std::chrono::nanoseconds ManualClock::uptime() const
{
    return m_uptime;
}

ScheduledTask ManualClock::schedule(std::chrono::nanoseconds delay, std::function<void()> action)
{
    auto state = std::make_shared<ScheduledTask::State>();
    m_entries.push_back({m_uptime + std::max(delay, std::chrono::nanoseconds(0)), m_nextOrder++, state,
                         std::move(action)});
    return ScheduledTask(state);
}

void ManualClock::advance(std::chrono::nanoseconds step)
{
    const auto target = m_uptime + step;
    for (;;) {
        auto next = std::min_element(m_entries.begin(), m_entries.end(), [](const Entry& a, const Entry& b) {
            return a.due != b.due ? a.due < b.due : a.order < b.order;
        });
        if (next == m_entries.end() || next->due > target)
            break;
        Entry entry = std::move(*next);
        m_entries.erase(next);
        m_uptime = std::max(m_uptime, entry.due);
        if (entry.state->cancelled)
            continue;
        entry.state->finished = true;
        entry.action();
    }
    m_uptime = target;
}

void ManualClock::setNow(const QDateTime& now)
{
    m_wallStart = now.addMSecs(-std::chrono::duration_cast<std::chrono::milliseconds>(m_uptime).count());
}

int ManualClock::pendingCount() const
{
    return int(std::count_if(m_entries.begin(), m_entries.end(),
                             [](const Entry& e) { return !e.state->cancelled; }));
}
