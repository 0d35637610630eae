/*
 * Fetches window properties with one blocking round trip each, plus one for an atom name not met
 * before. The typed readers build on each other: word() takes the first item of words(), which
 * checks and converts what read() brought. Failures come out as empty values.
 */
#include "platform/x11/X11Properties.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace {

// Enough for every list of windows or states a desktop keeps.
constexpr uint32_t maxWords = 4096;

} // namespace

X11Properties::X11Properties(xcb_connection_t* connection) : m_connection(connection) {}

uint32_t X11Properties::atom(const char* name)
{
    const auto known = m_atoms.constFind(name);
    if (known != m_atoms.constEnd())
        return *known;
    // The 0 means that the server creates the atom if it does not exist yet. A failed answer is
    // remembered as None too, so the name is not asked for again.
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        m_connection, xcb_intern_atom(m_connection, 0, uint16_t(strlen(name)), name), nullptr);
    const uint32_t value = reply ? reply->atom : uint32_t(XCB_ATOM_NONE);
    free(reply);
    m_atoms.insert(name, value);
    return value;
}

X11Properties::Reply X11Properties::read(uint32_t window, const char* property, uint32_t type)
{
    // The limit counts units of 4 bytes, so one read brings at most 4096 * 4 = 16384 bytes. The
    // first 0 leaves the property in place.
    const auto cookie = xcb_get_property(m_connection, 0, window, atom(property), type, 0, maxWords);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(m_connection, cookie, nullptr);
    Reply result;
    if (reply && reply->type != XCB_ATOM_NONE) {
        // The value's length is already counted in bytes.
        result.bytes = QByteArray(static_cast<const char*>(xcb_get_property_value(reply)),
                                  xcb_get_property_value_length(reply));
        result.format = reply->format;
    }
    free(reply);
    return result;
}

QByteArray X11Properties::bytes(uint32_t window, const char* property, uint32_t type)
{
    return read(window, property, type).bytes;
}

QList<uint32_t> X11Properties::words(uint32_t window, const char* property, uint32_t type)
{
    const Reply reply = read(window, property, type);
    // An empty list has no storage to copy into.
    if (reply.format != 32 || reply.bytes.size() < qsizetype(sizeof(uint32_t)))
        return {};
    // Twelve bytes make three values; the division drops an incomplete last item.
    QList<uint32_t> values(reply.bytes.size() / qsizetype(sizeof(uint32_t)));
    memcpy(values.data(), reply.bytes.constData(), size_t(values.size()) * sizeof(uint32_t));
    return values;
}

std::optional<uint32_t> X11Properties::word(uint32_t window, const char* property, uint32_t type)
{
    const QList<uint32_t> values = words(window, property, type);
    return values.isEmpty() ? std::nullopt : std::optional<uint32_t>(values.first());
}
