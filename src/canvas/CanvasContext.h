#pragma once

#include "canvas/CanvasServices.h"
#include "platform/clock/ScheduledTask.h"

#include <QPointer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <vector>

class QMenu;

// What every item on the canvas shares: the services, the widget its menus and sheets belong
// to, and the delayed work the items start. The work outlives the item that started it (a
// button rebuilt or removed right after a click still gets its alert) and ends with the canvas.
class CanvasContext {
public:
    // `menuClosed` runs after a menu opened here closed and its command ran.
    CanvasContext(CanvasServices services, QWidget* host, std::function<void()> menuClosed);

    CanvasServices& services() { return m_services; }
    QWidget* host() const { return m_host; }

    void runLater(std::chrono::nanoseconds delay, std::function<void()> action);
    // Pops the menu up at a screen point; it is deleted once closed. While it is open the canvas
    // sees no pointer movement, so a button it was opened on would stay highlighted until the
    // pointer moved again.
    void showMenu(QMenu* menu, const QPoint& screenPosition);

private:
    CanvasServices m_services;
    QPointer<QWidget> m_host;
    std::function<void()> m_menuClosed;
    std::vector<ScheduledTask> m_pending;
};
