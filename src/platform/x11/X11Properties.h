#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>

#include <cstdint>
#include <optional>

struct xcb_connection_t;

// Reads atoms and window properties on one xcb connection. A read holds exactly the bytes the
// server sent: its length in items times the size of one item (1, 2 or 4 bytes), never more.
class X11Properties {
public:
    explicit X11Properties(xcb_connection_t* connection);

    xcb_connection_t* connection() const { return m_connection; }
    // Interned on first use and remembered; 0 (None) when the server gives no answer.
    uint32_t atom(const char* name);
    // The property's raw bytes, or nothing when the window lacks it, has it with another type,
    // or is gone.
    QByteArray bytes(uint32_t window, const char* property, uint32_t type);
    // The property's 32-bit items (windows, atoms, cardinals); nothing unless its items are 32-bit.
    QList<uint32_t> words(uint32_t window, const char* property, uint32_t type);
    std::optional<uint32_t> word(uint32_t window, const char* property, uint32_t type);

private:
    struct Reply {
        QByteArray bytes;
        int format = 0;
    };
    Reply read(uint32_t window, const char* property, uint32_t type);

    xcb_connection_t* m_connection;
    QHash<QByteArray, uint32_t> m_atoms;
};
