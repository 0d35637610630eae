#include "platform/windows/DesktopWindowHints.h"

#include "platform/x11/QtXcbConnection.h"
#include "platform/x11/X11Properties.h"

#include <QList>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

namespace {

// The desktop number that stands for "all desktops".
constexpr uint32_t allDesktops = 0xFFFFFFFF;

} // namespace

void DesktopWindowHints::joinAllDesktops(QWindow& window)
{
    xcb_connection_t* connection = qtXcbConnection();
    if (!connection)
        return;
    X11Properties properties(connection);
    const auto id = xcb_window_t(window.winId());
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, properties.atom("_NET_WM_DESKTOP"),
                        XCB_ATOM_CARDINAL, 32, 1, &allDesktops);
    // Qt merges its own states into the ones already set on a hidden window, so "sticky" stays.
    QList<uint32_t> states = properties.words(id, "_NET_WM_STATE", XCB_ATOM_ATOM);
    const xcb_atom_t sticky = properties.atom("_NET_WM_STATE_STICKY");
    if (!states.contains(sticky))
        states.append(sticky);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, properties.atom("_NET_WM_STATE"), XCB_ATOM_ATOM, 32,
                        uint32_t(states.size()), states.constData());
    xcb_flush(connection);
}

void DesktopWindowHints::keepAbove(QWidget& window, QWidget& owner)
{
    // Qt names an owner to the window manager only for dialog-like windows; a plain window
    // becomes a dialog, keeping its other hints.
    if (window.windowType() == Qt::Window)
        window.setWindowFlags((window.windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
    window.setWindowFlag(Qt::WindowStaysOnTopHint);
    window.winId();
    owner.window()->winId();
    window.windowHandle()->setTransientParent(owner.window()->windowHandle());
}
