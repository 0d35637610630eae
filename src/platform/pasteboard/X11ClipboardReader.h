#pragma once

#include "platform/x11/X11Properties.h"

#include <QByteArray>

#include <chrono>
#include <optional>

struct xcb_connection_t;

// Reads what another program serves as the clipboard, on an X connection of its own: an owner
// that never answers holds up only the calling thread, and only until the deadline. Through Qt the
// main thread would wait for it, up to five seconds.
class X11ClipboardReader {
public:
    using Deadline = std::chrono::steady_clock::time_point;

    // Reads nothing without a display.
    explicit X11ClipboardReader(const QByteArray& displayName);
    ~X11ClipboardReader();
    X11ClipboardReader(const X11ClipboardReader&) = delete;
    X11ClipboardReader& operator=(const X11ClipboardReader&) = delete;

    // Whether every format the owner offers is a form of plain text; false without an answer.
    bool offersOnlyText(Deadline deadline);
    // The owner's text in UTF-8; none when it refuses, answers too late or sends it in parts.
    std::optional<QByteArray> utf8Text(Deadline deadline);

private:
    struct Converted {
        uint32_t type = 0;
        QByteArray bytes;
    };
    std::optional<Converted> convert(uint32_t target, Deadline deadline);
    bool awaitConversion(uint32_t target, Deadline deadline);

    std::optional<X11Properties> m_x;
    uint32_t m_window = 0;
};
