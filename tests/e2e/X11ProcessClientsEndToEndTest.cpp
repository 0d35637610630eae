#include "WaitUntil.h"
#include "X11Session.h"

#include "platform/x11/X11ProcessClients.h"
#include "platform/x11/X11Properties.h"

#include <xcb/xcb.h>

#include <unistd.h>

#include <cstdlib>
#include <optional>

#include <gtest/gtest.h>

namespace {

// One X client of this test: it makes windows and may label them with a process id.
class Client {
public:
    explicit Client(const QString& display) : m_c(xcb_connect(display.toLatin1().constData(), nullptr)), m_x(m_c) {}
    ~Client() { xcb_disconnect(m_c); }
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    // An unmapped window, as clients ask for the clipboard with.
    uint32_t helperWindow(std::optional<uint32_t> pid = std::nullopt)
    {
        const uint32_t window = create();
        label(window, pid);
        return window;
    }

    // A window on screen, once the window manager has taken it in. Openbox may still be starting
    // and miss the request to show it: the request is made again until it has it.
    std::optional<uint32_t> managedWindow()
    {
        const uint32_t window = create();
        const uint32_t root = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
        for (int attempt = 0; attempt < 20; ++attempt) {
            xcb_map_window(m_c, window);
            sync();
            if (waitUntil([&] { return m_x.words(root, "_NET_CLIENT_LIST", XCB_ATOM_WINDOW).contains(window); }, 500))
                return window;
        }
        return std::nullopt;
    }

    // Without a process id the window carries none.
    void label(uint32_t window, std::optional<uint32_t> pid)
    {
        if (pid)
            xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, window, m_x.atom("_NET_WM_PID"), XCB_ATOM_CARDINAL, 32, 1,
                                &*pid);
        sync();
    }

    xcb_connection_t* connection() const { return m_c; }

private:
    uint32_t create()
    {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data;
        const uint32_t window = xcb_generate_id(m_c);
        xcb_create_window(m_c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 10, 10, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
        return window;
    }

    void sync() { free(xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr)); }

    xcb_connection_t* m_c;
    X11Properties m_x;
};

} // namespace

// The window that asks for the clipboard is an unmapped helper that carries nothing: it is known
// as a process's by what the server knows of its client, by a process id of its own, or by a
// managed window of its client that carries the process id, as a client in a container of its own
// or on another machine has.
TEST(X11ProcessClientsEndToEndTest, AWindowBelongsToAProcessByItsClientOrByItsOwnLabel)
{
    X11Session session;
    ASSERT_TRUE(session.isReady()) << session.failure().toStdString();
    const uint32_t ours = uint32_t(getpid());
    constexpr uint32_t contained = 999991;
    constexpr uint32_t labelled = 999992;
    Client plain(session.display());
    Client inContainer(session.display());
    const auto managed = inContainer.managedWindow();
    ASSERT_TRUE(managed);
    inContainer.label(*managed, contained);

    struct Case {
        const char* name;
        uint32_t window;
        qint64 pid;
        bool owns;
    };
    const Case cases[] = {
        {"a helper, by the server's word", plain.helperWindow(), ours, true},
        {"a helper of another process", plain.helperWindow(), contained, false},
        {"a helper, by its client's managed window", inContainer.helperWindow(), contained, true},
        {"a helper, by its own label", plain.helperWindow(labelled), labelled, true},
        {"a helper labelled for another process", plain.helperWindow(labelled), contained, false},
    };
    for (const Case& c : cases) {
        X11ProcessClients clients(plain.connection(), c.pid);
        EXPECT_EQ(clients.owns(c.window), c.owns) << c.name;
    }
}
