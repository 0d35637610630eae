#include "canvas/CanvasContext.h"

#include "platform/clock/Clock.h"

#include <algorithm>

CanvasContext::CanvasContext(CanvasServices services, QWidget* host) : m_services(std::move(services)), m_host(host) {}

void CanvasContext::runLater(std::chrono::nanoseconds delay, std::function<void()> action)
{
    std::erase_if(m_pending, [](const ScheduledTask& task) { return !task.isPending(); });
    m_pending.push_back(m_services.clock.schedule(delay, std::move(action)));
}
