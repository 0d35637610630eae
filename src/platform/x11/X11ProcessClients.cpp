/*
 * Decides whether a window belongs to one process by trying three sources in turn: the server's
 * record of the client, the window's own property, and the desktop's managed windows. The
 * constructor fetches the id mask and the root window that the last of these needs.
 */
#include "platform/x11/X11ProcessClients.h"

#include "platform/x11/X11Reply.h"

#include <xcb/res.h>
#include <xcb/xcb.h>

X11ProcessClients::X11ProcessClients(xcb_connection_t* connection, qint64 pid) : m_x(connection), m_pid(pid)
{
    if (!connection)
        return;
    const xcb_setup_t* setup = xcb_get_setup(connection);
    // The server hands every client the same mask; a client's ids differ from its base only in it.
    m_idMask = setup->resource_id_mask;
    m_root = xcb_setup_roots_iterator(setup).data->root;
}

bool X11ProcessClients::owns(uint32_t window)
{
    if (!m_x.connection())
        return false;
    // Cheapest first: the list of managed windows, with a request for each entry, is read only
    // when both direct answers fail. An answer that is missing compares unequal to m_pid.
    return processOfClient(window) == m_pid || m_x.word(window, "_NET_WM_PID", XCB_ATOM_CARDINAL) == m_pid
           || clientsOfManagedWindows().contains(clientOf(window));
}

std::optional<qint64> X11ProcessClients::processOfClient(uint32_t window)
{
    xcb_connection_t* c = m_x.connection();
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(c, &xcb_res_id);
    if (!extension || !extension->present)
        return std::nullopt;
    // Any id the client made names the client, even of a window that is gone.
    const xcb_res_client_id_spec_t spec{window, XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID};
    const X11Reply<xcb_res_query_client_ids_reply_t> reply(
        xcb_res_query_client_ids_reply(c, xcb_res_query_client_ids(c, 1, &spec), nullptr));
    if (!reply)
        return std::nullopt;
    for (auto ids = xcb_res_query_client_ids_ids_iterator(reply.get()); ids.rem > 0;
         xcb_res_client_id_value_next(&ids)) {
        if ((ids.data->spec.mask & XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID)
            && xcb_res_client_id_value_value_length(ids.data) == 1)
            return qint64(*xcb_res_client_id_value_value(ids.data));
    }
    return std::nullopt;
}

const QSet<uint32_t>& X11ProcessClients::clientsOfManagedWindows()
{
    if (!m_managedClients) {
        // Set before the loop, so a list without a match also counts as read and is not asked for
        // again.
        m_managedClients.emplace();
        for (const uint32_t window : m_x.words(m_root, "_NET_CLIENT_LIST", XCB_ATOM_WINDOW)) {
            // With a mask of 0x1fffff, window 0x3a00007 gives client 0x3a00000, as does every
            // other window of that client.
            if (m_x.word(window, "_NET_WM_PID", XCB_ATOM_CARDINAL) == m_pid)
                m_managedClients->insert(clientOf(window));
        }
    }
    return *m_managedClients;
}
