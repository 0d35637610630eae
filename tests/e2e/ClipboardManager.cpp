// Plays a clipboard manager as the desktops run one: each time the clipboard gets a new owner it
// reads the clipboard's text (UTF8_STRING) at once. With --take-over it then owns the clipboard
// itself and serves the text it read, as managers that keep a copy alive after its owner quits do.
// Says "ready" once it watches the clipboard and "read " with the bytes in hexadecimal after each
// read.
//
//   vantrel_clipboard_manager [--take-over]

#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <cstdlib>
#include <cstring>
#include <iomanip>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

struct FreeReply {
    void operator()(void* reply) const { free(reply); }
};

template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    const Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

class Manager {
public:
    Manager(xcb_connection_t* c, bool takeOver) : m_c(c), m_takeOver(takeOver)
    {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        m_window = xcb_generate_id(c);
        xcb_create_window(c, XCB_COPY_FROM_PARENT, m_window, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        m_clipboard = atom(c, "CLIPBOARD");
        m_utf8 = atom(c, "UTF8_STRING");
        m_targets = atom(c, "TARGETS");
        m_property = atom(c, "VANTREL_CLIPBOARD_MANAGER");
    }

    bool watch()
    {
        free(xcb_xfixes_query_version_reply(m_c, xcb_xfixes_query_version(m_c, 5, 0), nullptr));
        const xcb_query_extension_reply_t* xfixes = xcb_get_extension_data(m_c, &xcb_xfixes_id);
        if (!xfixes || !xfixes->present)
            return false;
        m_ownerChanged = uint8_t(xfixes->first_event + XCB_XFIXES_SELECTION_NOTIFY);
        xcb_xfixes_select_selection_input(m_c, m_window, m_clipboard,
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER);
        xcb_flush(m_c);
        return true;
    }

    void run()
    {
        while (Reply<xcb_generic_event_t> event{xcb_wait_for_event(m_c)}) {
            const uint8_t type = event->response_type & 0x7f;
            if (type == m_ownerChanged)
                ownerChanged(reinterpret_cast<const xcb_xfixes_selection_notify_event_t*>(event.get()));
            else if (type == XCB_SELECTION_NOTIFY)
                converted(reinterpret_cast<const xcb_selection_notify_event_t*>(event.get()));
            else if (type == XCB_SELECTION_REQUEST)
                serve(reinterpret_cast<const xcb_selection_request_event_t*>(event.get()));
            xcb_flush(m_c);
        }
    }

private:
    void ownerChanged(const xcb_xfixes_selection_notify_event_t* change)
    {
        if (change->owner != XCB_NONE && change->owner != m_window)
            xcb_convert_selection(m_c, m_window, m_clipboard, m_utf8, m_property, change->selection_timestamp);
    }

    void converted(const xcb_selection_notify_event_t* notify)
    {
        if (notify->property == XCB_ATOM_NONE)
            return;
        const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
            m_c, xcb_get_property(m_c, 1, m_window, m_property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1 << 24), nullptr));
        if (!reply)
            return;
        const auto* bytes = static_cast<const char*>(xcb_get_property_value(reply.get()));
        const std::string text(bytes, size_t(xcb_get_property_value_length(reply.get())));
        std::cout << "read " << std::hex << std::setfill('0');
        for (const unsigned char byte : text)
            std::cout << std::setw(2) << unsigned(byte);
        std::cout << std::endl;
        if (!m_takeOver)
            return;
        m_served = text;
        xcb_set_selection_owner(m_c, m_window, m_clipboard, XCB_CURRENT_TIME);
    }

    void serve(const xcb_selection_request_event_t* request)
    {
        xcb_atom_t property = request->property == XCB_ATOM_NONE ? request->target : request->property;
        if (request->target == m_targets) {
            const std::vector<xcb_atom_t> offered{m_targets, m_utf8};
            xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, request->requestor, property, XCB_ATOM_ATOM, 32,
                                uint32_t(offered.size()), offered.data());
        } else if (request->target == m_utf8) {
            xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, request->requestor, property, m_utf8, 8,
                                uint32_t(m_served.size()), m_served.data());
        } else {
            property = XCB_ATOM_NONE;
        }
        xcb_selection_notify_event_t notify{};
        notify.response_type = XCB_SELECTION_NOTIFY;
        notify.time = request->time;
        notify.requestor = request->requestor;
        notify.selection = request->selection;
        notify.target = request->target;
        notify.property = property;
        xcb_send_event(m_c, 0, request->requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&notify));
    }

    xcb_connection_t* m_c;
    const bool m_takeOver;
    xcb_window_t m_window = 0;
    xcb_atom_t m_clipboard = 0;
    xcb_atom_t m_utf8 = 0;
    xcb_atom_t m_targets = 0;
    xcb_atom_t m_property = 0;
    uint8_t m_ownerChanged = 0;
    std::string m_served;
};

} // namespace

int main(int argc, char** argv)
{
    const bool takeOver = argc > 1 && std::string(argv[1]) == "--take-over";
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c))
        return 1;
    Manager manager(c, takeOver);
    if (!manager.watch())
        return 1;
    std::cout << "ready" << std::endl;
    manager.run();
    xcb_disconnect(c);
    return 0;
}
