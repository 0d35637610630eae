#include "platform/keyboard/X11ClientPing.h"

#include "platform/x11/AwaitX11Event.h"
#include "platform/x11/X11Reply.h"

#include <xcb/xcb.h>

#include <unistd.h>

X11ClientPing::X11ClientPing(xcb_connection_t* connection) : m_x(connection)
{
    m_root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

X11ClientPing::~X11ClientPing()
{
    xcb_disconnect(m_x.connection());
}

bool X11ClientPing::isClient(uint32_t window)
{
    const uint32_t state = m_x.atom("WM_STATE");
    return !m_x.bytes(window, "WM_STATE", state).isEmpty();
}

std::optional<uint32_t> X11ClientPing::focusedClient()
{
    xcb_connection_t* c = m_x.connection();
    const X11Reply<xcb_get_input_focus_reply_t> focus(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    uint32_t window = focus ? focus->focus : uint32_t(XCB_NONE);
    // The focus may lie on a window inside the client's top-level one.
    while (window != XCB_NONE && window != XCB_INPUT_FOCUS_POINTER_ROOT && window != m_root) {
        if (isClient(window))
            return window;
        const X11Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr));
        window = tree ? tree->parent : uint32_t(XCB_NONE);
    }
    return std::nullopt;
}

std::optional<uint32_t> X11ClientPing::ownWindow()
{
    for (const uint32_t window : m_x.words(m_root, "_NET_CLIENT_LIST", XCB_ATOM_WINDOW)) {
        if (m_x.word(window, "_NET_WM_PID", XCB_ATOM_CARDINAL) == uint32_t(getpid()) && takesPing(window))
            return window;
    }
    return std::nullopt;
}

bool X11ClientPing::takesPing(uint32_t window)
{
    return m_x.words(window, "WM_PROTOCOLS", XCB_ATOM_ATOM).contains(m_x.atom("_NET_WM_PING"));
}

std::optional<std::chrono::steady_clock::duration> X11ClientPing::ping(uint32_t window, std::chrono::milliseconds limit)
{
    xcb_connection_t* c = m_x.connection();
    const auto start = std::chrono::steady_clock::now();
    // The answer goes to the root window, for whoever listens to the changes of its children or,
    // as Qt sends it, of the root window itself; listening for one only, Qt's answers never came
    // and every wait ran to its limit.
    const uint32_t listen = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, m_root, XCB_CW_EVENT_MASK, &listen);
    // The serial stands in the time field, which the client sends back as it is.
    const uint32_t serial = ++m_serial;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = m_x.atom("WM_PROTOCOLS");
    message.data.data32[0] = m_x.atom("_NET_WM_PING");
    message.data.data32[1] = serial;
    message.data.data32[2] = window;
    xcb_send_event(c, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
    xcb_flush(c);
    const bool answered = awaitAnswer(serial, start + limit);
    const uint32_t none = XCB_EVENT_MASK_NO_EVENT;
    xcb_change_window_attributes(c, m_root, XCB_CW_EVENT_MASK, &none);
    xcb_flush(c);
    if (!answered)
        return std::nullopt;
    return std::chrono::steady_clock::now() - start;
}

bool X11ClientPing::awaitAnswer(uint32_t serial, std::chrono::steady_clock::time_point deadline)
{
    const uint32_t protocols = m_x.atom("WM_PROTOCOLS");
    const uint32_t pingAtom = m_x.atom("_NET_WM_PING");
    return awaitX11Event(m_x.connection(), deadline, [&](const xcb_generic_event_t& event) {
        if ((event.response_type & 0x7f) != XCB_CLIENT_MESSAGE)
            return false;
        const auto& message = reinterpret_cast<const xcb_client_message_event_t&>(event);
        return message.type == protocols && message.data.data32[0] == pingAtom && message.data.data32[1] == serial;
    });
}
