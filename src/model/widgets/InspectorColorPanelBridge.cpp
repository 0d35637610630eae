#include "model/widgets/InspectorColorPanelBridge.h"

#include <QColorDialog>
#include <QWindow>

InspectorColorPanelBridge::InspectorColorPanelBridge() : m_panel(new QColorDialog)
{
    // The panel edits live: no OK or Cancel, the user closes it with its own close button.
    m_panel->setOptions(QColorDialog::NoButtons | QColorDialog::DontUseNativeDialog | QColorDialog::ShowAlphaChannel);
    m_panel->setModal(false);
    // In the window manager's "above" layer with the floating main panel; being transient
    // for the panel keeps it above that one. Nothing here hides it while another application
    // is active.
    m_panel->setWindowFlag(Qt::WindowStaysOnTopHint);
    connect(m_panel, &QColorDialog::currentColorChanged, this, &InspectorColorPanelBridge::colorChanged);
}

InspectorColorPanelBridge::~InspectorColorPanelBridge()
{
    delete m_panel;
}

InspectorColorPanelBridge& InspectorColorPanelBridge::shared()
{
    // Never destroyed: the panel is a window and must not outlive the application object's
    // teardown in a static destructor.
    static auto* bridge = new InspectorColorPanelBridge;
    return *bridge;
}

void InspectorColorPanelBridge::open(Handler handler, QWidget* owner)
{
    m_handler = std::move(handler);
    if (owner) {
        m_panel->winId();
        owner->window()->winId();
        m_panel->windowHandle()->setTransientParent(owner->window()->windowHandle());
    }
    m_panel->show();
    m_panel->raise();
    m_panel->activateWindow();
}

void InspectorColorPanelBridge::close()
{
    m_panel->hide();
    m_handler = nullptr;
}

void InspectorColorPanelBridge::colorChanged(const QColor& color)
{
    if (m_handler)
        m_handler(color);
}
