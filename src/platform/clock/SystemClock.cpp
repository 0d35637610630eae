#include "platform/clock/SystemClock.h"

#include <QCoreApplication>
#include <QTimer>

Clock& Clock::system()
{
    static SystemClock clock;
    return clock;
}

SystemClock::SystemClock()
{
    m_started.start();
}

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTime();
}

std::chrono::nanoseconds SystemClock::uptime() const
{
    return std::chrono::nanoseconds(m_started.nsecsElapsed());
}

ScheduledTask SystemClock::schedule(std::chrono::nanoseconds delay, std::function<void()> action)
{
    auto state = std::make_shared<ScheduledTask::State>();
    // Qt timers count whole milliseconds; rounding up never fires early.
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(std::max(delay, std::chrono::nanoseconds(0)));
    QTimer::singleShot(ms, QCoreApplication::instance(), [state, action = std::move(action)] {
        if (state->cancelled)
            return;
        state->finished = true;
        action();
    });
    return ScheduledTask(state);
}
