/*
 * Keeps scheduled actions in a list until they are done and announces a menu's closing through the
 * event loop.
 */
#include "canvas/CanvasContext.h"

#include "platform/clock/Clock.h"

#include <QMenu>

#include <algorithm>

CanvasContext::CanvasContext(CanvasServices services, QWidget* host, std::function<void()> menuClosed)
    : m_services(std::move(services)), m_host(host), m_menuClosed(std::move(menuClosed))
{
}

void CanvasContext::runLater(std::chrono::nanoseconds delay, std::function<void()> action)
{
    // Finished tasks are dropped only here, before the next one is added, so the list does not
    // grow with every delayed action.
    std::erase_if(m_pending, [](const ScheduledTask& task) { return !task.isPending(); });
    m_pending.push_back(m_services.clock.schedule(delay, std::move(action)));
}

void CanvasContext::showMenu(QMenu* menu, const QPoint& screenPosition)
{
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Queued: a menu hides before its command runs, and the command may move or remove buttons.
    QObject::connect(menu, &QMenu::aboutToHide, m_host, m_menuClosed, Qt::QueuedConnection);
    menu->popup(screenPosition);
}
