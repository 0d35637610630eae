/*
 * Asks the clipboard's owner for its data over an X connection separate from Qt's. convert sends
 * the request, awaitConversion waits for the answer until the deadline, and convert then fetches
 * the property the owner filled. offersOnlyText and utf8Text check the type of what came before
 * using it. Without a connection they answer false and nothing.
 */
#include "platform/pasteboard/X11ClipboardReader.h"

#include "platform/x11/AwaitX11Event.h"
#include "platform/x11/X11Reply.h"

#include <QList>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>

namespace {

// The formats a plain text is offered in, and those that say something about the offer itself.
constexpr const char* textTargets[] = {"TARGETS",     "TIMESTAMP",     "MULTIPLE",   "SAVE_TARGETS",
                                       "UTF8_STRING", "STRING",        "TEXT",       "COMPOUND_TEXT",
                                       "text/plain",  "text/plain;charset=utf-8"};

// Where the owner puts what we ask for; the property is ours to choose.
constexpr char property[] = "VANTREL_CLIPBOARD";

} // namespace

X11ClipboardReader::X11ClipboardReader(const QByteArray& displayName)
{
    if (displayName.isEmpty())
        return;
    xcb_connection_t* c = xcb_connect(displayName.constData(), nullptr);
    // xcb_connect returns an object even when it fails, and that one has to be disconnected too.
    // m_x stays empty then.
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return;
    }
    m_x.emplace(c);
    m_window = xcb_generate_id(c);
    // Never shown: it only gives the owner a window to put the property on and to send its answer
    // to.
    xcb_create_window(c, XCB_COPY_FROM_PARENT, m_window, xcb_setup_roots_iterator(xcb_get_setup(c)).data->root, 0, 0,
                      1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
}

X11ClipboardReader::~X11ClipboardReader()
{
    // The server destroys the window along with the connection.
    if (m_x)
        xcb_disconnect(m_x->connection());
}

bool X11ClipboardReader::offersOnlyText(Deadline deadline)
{
    if (!m_x)
        return false;
    const auto targets = convert(m_x->atom("TARGETS"), deadline);
    if (!targets || targets->type != XCB_ATOM_ATOM)
        return false;
    QList<uint32_t> text;
    for (const char* name : textTargets)
        text << m_x->atom(name);
    const auto* offered = reinterpret_cast<const uint32_t*>(targets->bytes.constData());
    // The list is made of four-byte atoms: 12 bytes are three targets. One outside the text
    // formats, such as text/html, is enough for a false.
    const qsizetype count = targets->bytes.size() / qsizetype(sizeof(uint32_t));
    return std::all_of(offered, offered + count, [&](uint32_t target) { return text.contains(target); });
}

std::optional<QByteArray> X11ClipboardReader::utf8Text(Deadline deadline)
{
    if (!m_x)
        return std::nullopt;
    const uint32_t utf8 = m_x->atom("UTF8_STRING");
    const auto text = convert(utf8, deadline);
    // An owner may answer with another type than the one asked for; such bytes are not taken for
    // UTF-8.
    if (!text || text->type != utf8)
        return std::nullopt;
    return text->bytes;
}

// Fetches with the delete flag set, so the property is cleared for the next conversion, which uses
// the same name. The length is counted in four-byte units, hence the division by 4.
std::optional<X11ClipboardReader::Converted> X11ClipboardReader::convert(uint32_t target, Deadline deadline)
{
    xcb_connection_t* c = m_x->connection();
    xcb_convert_selection(c, m_window, m_x->atom("CLIPBOARD"), target, m_x->atom(property), XCB_CURRENT_TIME);
    // xcb only buffers requests; unsent, this one would leave the owner with nothing to answer.
    xcb_flush(c);
    if (!awaitConversion(target, deadline))
        return std::nullopt;
    // A text too large for one piece comes in parts (its type is then INCR): it is not read.
    const X11Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        c, xcb_get_property(c, 1, m_window, m_x->atom(property), XCB_GET_PROPERTY_TYPE_ANY, 0, UINT32_MAX / 4),
        nullptr));
    if (!reply || reply->type == XCB_ATOM_NONE)
        return std::nullopt;
    return Converted{reply->type, QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
                                             xcb_get_property_value_length(reply.get()))};
}

bool X11ClipboardReader::awaitConversion(uint32_t target, Deadline deadline)
{
    bool converted = false;
    const bool answered = awaitX11Event(m_x->connection(), deadline, [&](const xcb_generic_event_t& event) {
        // The top bit marks an event sent by another client, as an owner's answer is: 159 masked
        // with 0x7f gives 31, the selection notify.
        if ((event.response_type & 0x7f) != XCB_SELECTION_NOTIFY)
            return false;
        const auto& notify = reinterpret_cast<const xcb_selection_notify_event_t&>(event);
        // Passes over a late answer to an earlier request for another target.
        if (notify.requestor != m_window || notify.target != target)
            return false;
        // No property means the conversion was refused or the clipboard has no owner. That ends
        // the wait at once instead of at the deadline.
        converted = notify.property != XCB_ATOM_NONE;
        return true;
    });
    return answered && converted;
}
