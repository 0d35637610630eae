#include "platform/clock/ScheduledTask.h"

ScheduledTask::ScheduledTask(std::shared_ptr<State> state) : m_state(std::move(state)) {}

ScheduledTask& ScheduledTask::operator=(ScheduledTask&& other) noexcept
{
    if (this != &other) {
        cancel();
        m_state = std::move(other.m_state);
    }
    return *this;
}

ScheduledTask::~ScheduledTask()
{
    cancel();
}

void ScheduledTask::cancel()
{
    if (m_state)
        m_state->cancelled = true;
}

bool ScheduledTask::isPending() const
{
    return m_state && !m_state->cancelled && !m_state->finished;
}
