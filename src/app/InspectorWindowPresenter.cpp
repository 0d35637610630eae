#include "app/InspectorWindowPresenter.h"

#include "app/EditModeKeyboardMonitor.h"
#include "inspector/InspectorWindow.h"

#include <QWidget>

InspectorWindowPresenter::InspectorWindowPresenter(InspectorWindow& window, InspectorCoordinator& coordinator)
    : m_window(window), m_coordinator(coordinator)
{
}

void InspectorWindowPresenter::show(PanelsStore& store)
{
    m_window.show(store, m_coordinator);
    // The inspector duplicates with Ctrl+D; the canvas's deselect must not take the key there.
    m_window.window()->setProperty(EditModeKeyboardMonitor::keepsControlDProperty, true);
}

void InspectorWindowPresenter::hide()
{
    m_window.hide();
}

bool InspectorWindowPresenter::isVisible() const
{
    return m_window.isVisible();
}
