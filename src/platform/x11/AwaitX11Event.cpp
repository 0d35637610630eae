/*
 * Waits for one event by emptying xcb's queue, then sleeping in poll() until the socket has more,
 * and starting over.
 */
#include "platform/x11/AwaitX11Event.h"

#include "platform/x11/X11Reply.h"

#include <poll.h>

bool awaitX11Event(xcb_connection_t* connection, std::chrono::steady_clock::time_point deadline,
                   const std::function<bool(const xcb_generic_event_t&)>& wanted)
{
    while (!xcb_connection_has_error(connection)) {
        // The queue goes first: poll() sees only the socket, and would sleep although xcb already
        // holds the event.
        while (const X11Reply<xcb_generic_event_t> event{xcb_poll_for_event(connection)}) {
            if (wanted(*event))
                return true;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd readable{xcb_get_file_descriptor(connection), POLLIN, 0};
        poll(&readable, 1, int(left.count()));
    }
    return false;
}
