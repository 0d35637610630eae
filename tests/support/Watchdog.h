#pragma once

#include <QString>

#include <condition_variable>
#include <mutex>
#include <thread>

// Guards code that must not wait for ever, such as a read that could block on a FIFO or never
// end on a device: when the object still lives after the time given, the test program fails
// with a message naming what hung and ends, instead of hanging the whole run.
class Watchdog {
public:
    explicit Watchdog(QString what, int seconds = 30);
    ~Watchdog();
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    std::mutex m_mutex;
    std::condition_variable m_ended;
    bool m_done = false;
    std::thread m_thread;
};
