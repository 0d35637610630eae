#include "inspector/InspectorPanelWindow.h"

#include "inspector/InspectorWindow.h"
#include "model/widgets/InspectorColorPanelBridge.h"
#include "platform/windows/DesktopWindowHints.h"
#include "platform/windows/WindowFrameAutosave.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>
#include <QWindow>

namespace {

// A tool window with a title and a close button only: the window manager is asked to offer
// neither minimising nor maximising. The stay-on-top hint puts it in the same layer as the
// floating panel; being the panel's transient keeps it above that one.
constexpr Qt::WindowFlags windowKind = Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                                       Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

} // namespace

InspectorPanelWindow::InspectorPanelWindow(UserDefaults& defaults)
    : QWidget(nullptr, windowKind), m_frame(new WindowFrameAutosave(*this, defaults, InspectorWindow::frameKey))
{
    setWindowTitle(QStringLiteral("Inspector"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    setMinimumSize(InspectorWindow::minimumSize);
    if (!m_frame->restore())
        placeAtFirstShow();
}

void InspectorPanelWindow::placeAtFirstShow()
{
    resize(InspectorWindow::initialSize);
    // In the bottom left corner of the screen, where it leaves the panel uncovered. The window
    // manager's title bar is not known before the first showing, so room is left for one.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        const int titleBar = style()->pixelMetric(QStyle::PM_TitleBarHeight);
        move(available.left(), qMax(available.top(), available.bottom() + 1 - height() - titleBar));
    }
}

void InspectorPanelWindow::keepAbove(QWidget* owner)
{
    DesktopWindowHints::keepAbove(*this, *owner);
}

void InspectorPanelWindow::setContent(QWidget* content)
{
    delete m_content;
    m_content = content;
    content->setMinimumWidth(300);
    layout()->addWidget(content);
    // The column, not its first text field, takes the keyboard: keys meant for the buttons
    // (Backspace, the arrows) must not edit the panel's title.
    content->setFocus();
}

void InspectorPanelWindow::showEvent(QShowEvent* event)
{
    // Asked again before each showing: the desktop forgets it when the window is withdrawn.
    if (!event->spontaneous() && windowHandle())
        DesktopWindowHints::joinAllDesktops(*windowHandle());
    QWidget::showEvent(event);
}

void InspectorPanelWindow::closeEvent(QCloseEvent* event)
{
    InspectorColorPanelBridge::shared().close();
    QWidget::closeEvent(event);
}
