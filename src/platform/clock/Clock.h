#pragma once

#include "platform/clock/ScheduledTask.h"

#include <QDateTime>

#include <chrono>
#include <functional>

// The time source of everything that reads the time or waits, so tests can drive time by hand.
class Clock {
public:
    virtual ~Clock() = default;

    // Wall-clock time, for names and timestamps.
    virtual QDateTime now() const = 0;
    // Monotonic time since an arbitrary start, for measuring intervals.
    virtual std::chrono::nanoseconds uptime() const = 0;
    // Runs the action on the main thread after the delay unless the task is cancelled first.
    virtual ScheduledTask schedule(std::chrono::nanoseconds delay, std::function<void()> action) = 0;

    // The real clock, backed by the system time and Qt timers.
    static Clock& system();
};
