#pragma once

#include <memory>

// A handle to work a Clock will run later on the main thread. Cancelling it, or letting the
// handle go away, stops the work from running, so an owner never gets called after it is gone.
class ScheduledTask {
public:
    struct State {
        bool cancelled = false;
        bool finished = false;
    };

    ScheduledTask() = default;
    explicit ScheduledTask(std::shared_ptr<State> state);
    ScheduledTask(ScheduledTask&& other) noexcept = default;
    ScheduledTask& operator=(ScheduledTask&& other) noexcept;
    ScheduledTask(const ScheduledTask&) = delete;
    ScheduledTask& operator=(const ScheduledTask&) = delete;
    ~ScheduledTask();

    void cancel();
    bool isPending() const;

private:
    std::shared_ptr<State> m_state;
};
