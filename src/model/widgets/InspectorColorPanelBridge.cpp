#include "model/widgets/InspectorColorPanelBridge.h"

#include <QColorDialog>

InspectorColorPanelBridge::InspectorColorPanelBridge() : m_panel(new QColorDialog)
{
    // The panel edits live: no OK or Cancel, the user closes it with its own close button.
    m_panel->setOptions(QColorDialog::NoButtons | QColorDialog::DontUseNativeDialog | QColorDialog::ShowAlphaChannel);
    m_panel->setModal(false);
    // Above the floating main panel: both sit in the window manager's "above" layer, and a
    // dialog without a parent is kept above every window of the program. Nothing on this
    // platform hides it while another application is active.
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

void InspectorColorPanelBridge::open(Handler handler)
{
    m_handler = std::move(handler);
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
