#pragma once

#include "platform/clock/Clock.h"

#include <QElapsedTimer>

class SystemClock final : public Clock {
public:
    SystemClock();
    QDateTime now() const override;
    std::chrono::nanoseconds uptime() const override;
    ScheduledTask schedule(std::chrono::nanoseconds delay, std::function<void()> action) override;

private:
    QElapsedTimer m_started;
};
