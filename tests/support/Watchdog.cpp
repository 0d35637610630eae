#include "Watchdog.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

Watchdog::Watchdog(QString what, int seconds)
    : m_thread([this, what = std::move(what), seconds] {
          std::unique_lock lock(m_mutex);
          if (m_ended.wait_for(lock, std::chrono::seconds(seconds), [this] { return m_done; }))
              return;
          ADD_FAILURE() << what.toStdString() << " did not end within " << seconds << " s";
          std::fflush(nullptr);
          std::_Exit(1);
      })
{
}

Watchdog::~Watchdog()
{
    {
        std::lock_guard lock(m_mutex);
        m_done = true;
    }
    m_ended.notify_one();
    m_thread.join();
}
