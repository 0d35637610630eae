#include "app/MainPanelWindow.h"

#include "platform/defaults/UserDefaults.h"
#include "platform/windows/DesktopWindowHints.h"

#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>
#include <QWindow>

#include <utility>

MainPanelWindow::MainPanelWindow(QWidget* content, UserDefaults& defaults)
    : QWidget(nullptr, Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus),
      m_defaults(defaults)
{
    setWindowTitle(QStringLiteral("Vantrel"));
    // The panel is seldom the active window (it leaves the keyboard to the user's application),
    // and Qt shows tooltips only in the active window unless told otherwise.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    setMinimumSize(minimumContentSize);
    if (!restoreGeometry(m_defaults.dataValue(frameKey)))
        placeAtFirstStart();
    m_frameSave.setSingleShot(true);
    m_frameSave.setInterval(500);
    connect(&m_frameSave, &QTimer::timeout, this, &MainPanelWindow::saveFrame);
}

QRect MainPanelWindow::initialGeometry(const QRect& screen, const QRect& available)
{
    QRect frame(QPoint(screen.left() + initialOriginFromBottomLeft.x(),
                       screen.bottom() + 1 - initialOriginFromBottomLeft.y() - initialSize.height()),
                initialSize);
    frame.setHeight(qMin(frame.height(), qMax(minimumContentSize.height(), available.height())));
    frame.moveRight(qMin(frame.right(), available.right()));
    frame.moveBottom(qMin(frame.bottom(), available.bottom()));
    frame.moveLeft(qMax(frame.left(), available.left()));
    frame.moveTop(qMax(frame.top(), available.top()));
    return frame;
}

void MainPanelWindow::placeAtFirstStart()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        resize(initialSize);
        return;
    }
    // Placed by its frame, so the title bar is on screen too.
    const QRect frame = initialGeometry(screen->geometry(), screen->availableGeometry());
    resize(frame.size());
    move(frame.topLeft());
}

void MainPanelWindow::orderFront()
{
    show();
    raise();
}

void MainPanelWindow::reopen()
{
    if (isMinimized())
        showNormal();
    else if (!isVisible())
        show();
    else
        return;
    raise();
}

bool MainPanelWindow::acceptsFocus() const
{
    return !windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus);
}

void MainPanelWindow::setAcceptsFocus(bool accepts)
{
    if (accepts == acceptsFocus())
        return;
    Qt::WindowFlags flags = windowFlags();
    flags.setFlag(Qt::WindowDoesNotAcceptFocus, !accepts);
    // Changed on the native window in place: setWindowFlags() would hide and re-create it.
    overrideWindowFlags(flags);
    if (QWindow* window = windowHandle())
        window->setFlags(flags);
    if (accepts && isVisible())
        activateWindow();
}

void MainPanelWindow::saveFrame()
{
    m_frameSave.stop();
    m_defaults.set(frameKey, saveGeometry());
}

void MainPanelWindow::setMenuBar(QMenuBar* bar)
{
    bar->setParent(this);
    layout()->setMenuBar(bar);
}

void MainPanelWindow::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    // Queued: the frame goes to the screen once this painting ends.
    if (!std::exchange(m_painted, true))
        QTimer::singleShot(0, this, &MainPanelWindow::firstFrameShown);
}

void MainPanelWindow::showEvent(QShowEvent* event)
{
    // The desktop forgets "on every desktop" when the window is withdrawn, so it is asked
    // again before each showing (not when the window manager restores a minimised panel).
    if (!event->spontaneous() && windowHandle())
        DesktopWindowHints::joinAllDesktops(*windowHandle());
    QWidget::showEvent(event);
}

void MainPanelWindow::hideEvent(QHideEvent* event)
{
    if (!event->spontaneous())
        saveFrame();
    QWidget::hideEvent(event);
}

void MainPanelWindow::moveEvent(QMoveEvent* event)
{
    if (isVisible())
        m_frameSave.start();
    QWidget::moveEvent(event);
}

void MainPanelWindow::resizeEvent(QResizeEvent* event)
{
    if (isVisible())
        m_frameSave.start();
    QWidget::resizeEvent(event);
}
