#pragma once

#include "platform/x11/X11Properties.h"

#include <chrono>
#include <cstdint>
#include <optional>

struct xcb_connection_t;

// Asks an X11 client whether it has handled every event sent to it so far, through the
// _NET_WM_PING of its top-level window: the client answers the ping in turn with the events
// queued before it. On a connection of its own, so that a window gone meanwhile is an error
// value, not the end of the program.
class X11ClientPing {
public:
    // Takes the connection over.
    explicit X11ClientPing(xcb_connection_t* connection);
    ~X11ClientPing();
    X11ClientPing(const X11ClientPing&) = delete;
    X11ClientPing& operator=(const X11ClientPing&) = delete;

    // The top-level window of the client that has the keyboard focus; none without one.
    std::optional<uint32_t> focusedClient();
    // A window of this process that takes the ping; none while it shows none.
    std::optional<uint32_t> ownWindow();
    bool takesPing(uint32_t window);
    // How long the client took to answer; none when it did not answer within `limit`.
    std::optional<std::chrono::steady_clock::duration> ping(uint32_t window, std::chrono::milliseconds limit);

private:
    bool isClient(uint32_t window);
    bool awaitAnswer(uint32_t serial, std::chrono::steady_clock::time_point deadline);

    X11Properties m_x;
    uint32_t m_root = 0;
    uint32_t m_serial = 0;
};
