#include "platform/windows/DesktopWindowHints.h"

#include "platform/x11/QtXcbConnection.h"

#include <QList>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace {

// The desktop number that stands for "all desktops".
constexpr uint32_t allDesktops = 0xFFFFFFFF;

xcb_atom_t atom(xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(strlen(name)), name), nullptr);
    const xcb_atom_t value = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return value;
}

QList<xcb_atom_t> atoms(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property)
{
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, XCB_ATOM_ATOM, 0, 1024), nullptr);
    QList<xcb_atom_t> values;
    if (reply && reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
        values.resize(xcb_get_property_value_length(reply) / 4);
        memcpy(values.data(), xcb_get_property_value(reply), size_t(values.size()) * 4);
    }
    free(reply);
    return values;
}

} // namespace

void DesktopWindowHints::joinAllDesktops(QWindow& window)
{
    xcb_connection_t* connection = qtXcbConnection();
    if (!connection)
        return;
    const auto id = xcb_window_t(window.winId());
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, atom(connection, "_NET_WM_DESKTOP"),
                        XCB_ATOM_CARDINAL, 32, 1, &allDesktops);
    // Qt merges its own states into the ones already set on a hidden window, so "sticky" stays.
    const xcb_atom_t state = atom(connection, "_NET_WM_STATE");
    QList<xcb_atom_t> states = atoms(connection, id, state);
    const xcb_atom_t sticky = atom(connection, "_NET_WM_STATE_STICKY");
    if (!states.contains(sticky))
        states.append(sticky);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32, uint32_t(states.size()),
                        states.constData());
    xcb_flush(connection);
}
