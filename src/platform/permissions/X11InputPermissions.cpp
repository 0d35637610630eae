/*
 * Asks the X server over Qt's own connection and waits for each reply. Without a connection both
 * questions are answered with false.
 */
#include "platform/permissions/X11InputPermissions.h"

#include "platform/x11/QtXcbConnection.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

InputPermissions& InputPermissions::system()
{
    static X11InputPermissions permissions;
    return permissions;
}

bool X11InputPermissions::isProcessTrusted(bool)
{
    xcb_connection_t* connection = qtXcbConnection();
    if (!connection)
        return false;
    // The first answer is kept, a failed query included; a missing connection is not, so a later
    // call asks again.
    if (!m_hasXTest) {
        static const char name[] = "XTEST";
        xcb_query_extension_reply_t* reply = xcb_query_extension_reply(
            connection, xcb_query_extension(connection, uint16_t(strlen(name)), name), nullptr);
        m_hasXTest = reply && reply->present;
        // The caller owns an XCB reply, and free() accepts the null of a failed request.
        free(reply);
    }
    return *m_hasXTest;
}

bool X11InputPermissions::isSecureInputEnabled()
{
    xcb_connection_t* connection = qtXcbConnection();
    if (!connection)
        return false;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    // Our own grab fails only while another client holds one; a grab we get is released at once.
    xcb_grab_keyboard_reply_t* reply = xcb_grab_keyboard_reply(
        connection,
        xcb_grab_keyboard(connection, 0, root, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC), nullptr);
    // No reply counts as "not grabbed".
    const uint8_t status = reply ? reply->status : uint8_t(XCB_GRAB_STATUS_SUCCESS);
    free(reply);
    if (status == XCB_GRAB_STATUS_SUCCESS) {
        xcb_ungrab_keyboard(connection, XCB_CURRENT_TIME);
        // The ungrab has no reply to wait for; unflushed, it could stay in XCB's buffer while this
        // program kept the keyboard.
        xcb_flush(connection);
    }
    return status == XCB_GRAB_STATUS_ALREADY_GRABBED;
}

std::optional<qint64> X11InputPermissions::secureInputHolder()
{
    return std::nullopt;
}
