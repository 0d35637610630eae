#pragma once

#include "canvas/CanvasServices.h"
#include "platform/clock/ScheduledTask.h"

#include <QPointer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <vector>

// What every item on the canvas shares: the services, the widget its menus and sheets belong
// to, and the delayed work the items start. The work outlives the item that started it (a
// button rebuilt or removed right after a click still gets its alert) and ends with the canvas.
class CanvasContext {
public:
    CanvasContext(CanvasServices services, QWidget* host);

    CanvasServices& services() { return m_services; }
    QWidget* host() const { return m_host; }

    void runLater(std::chrono::nanoseconds delay, std::function<void()> action);

private:
    CanvasServices m_services;
    QPointer<QWidget> m_host;
    std::vector<ScheduledTask> m_pending;
};
