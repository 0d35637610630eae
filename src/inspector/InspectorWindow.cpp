#include "inspector/InspectorWindow.h"

#include "inspector/EditorInspectorPanel.h"
#include "inspector/InspectorPanelWindow.h"
#include "model/widgets/InspectorColorPanelBridge.h"

InspectorWindow::InspectorWindow(UserDefaults& defaults, ToastManager& toasts, QObject* parent)
    : QObject(parent), m_defaults(defaults), m_toasts(toasts)
{
}

InspectorWindow::~InspectorWindow() = default;

void InspectorWindow::keepAbove(QWidget* owner)
{
    m_owner = owner;
}

void InspectorWindow::show(PanelsStore& store, InspectorCoordinator& coordinator)
{
    if (!m_window)
        m_window = std::make_unique<InspectorPanelWindow>(m_defaults);
    if (m_owner)
        m_window->keepAbove(m_owner);
    m_window->setContent(new EditorInspectorPanel(store, coordinator, m_toasts));
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

void InspectorWindow::hide()
{
    if (m_window)
        m_window->hide();
    InspectorColorPanelBridge::shared().close();
}

bool InspectorWindow::isVisible() const
{
    return m_window && m_window->isVisible();
}

QWidget* InspectorWindow::window() const
{
    return m_window.get();
}
