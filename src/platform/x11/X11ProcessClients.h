#pragma once

#include "platform/x11/X11Properties.h"

#include <QSet>

#include <cstdint>
#include <optional>

struct xcb_connection_t;

// The X clients of one process. A window is theirs when the X server says its client runs as that
// process (the X resource extension), when the window carries the process id itself
// (_NET_WM_PID), or when its client made one of the desktop's managed windows that carry it: the
// server cannot tell the process of a client from another machine, nor rightly of one in a
// container of its own, and the helper windows clients ask for the clipboard with carry nothing.
class X11ProcessClients {
public:
    // Without a connection no window is theirs.
    X11ProcessClients(xcb_connection_t* connection, qint64 pid);

    bool owns(uint32_t window);

private:
    std::optional<qint64> processOfClient(uint32_t window);
    // What every window of one client shares: the base of the ids the server gave that client.
    uint32_t clientOf(uint32_t window) const { return window & ~m_idMask; }
    const QSet<uint32_t>& clientsOfManagedWindows();

    X11Properties m_x;
    const qint64 m_pid;
    uint32_t m_idMask = 0;
    uint32_t m_root = 0;
    // Read at the first window that needs it.
    std::optional<QSet<uint32_t>> m_managedClients;
};
