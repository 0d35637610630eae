#include "platform/keyboard/X11KeyboardEvents.h"

#include "platform/keyboard/BorrowedKeyboardSource.h"
#include "platform/keyboard/SpareKeyboardSource.h"
#include "platform/keyboard/X11ClientPing.h"
#include "platform/keyboard/X11KeyboardDevice.h"
#include "platform/x11/QtXcbConnection.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <xcb/xcb.h>

using namespace std::chrono_literals;

namespace {

// A job within this long after the last one types with the keys it lent, without a change.
constexpr auto keepLentKeys = 150ms;

} // namespace

KeyboardEvents& KeyboardEvents::system()
{
    // Never destroyed: a job that outlasts the grace of the program's end goes on typing with it
    // while the process ends, on a connection no other thread may use. The injection thread
    // closes it once it has no job left.
    static X11KeyboardEvents* events = new X11KeyboardEvents;
    return *events;
}

X11KeyboardEvents::X11KeyboardEvents() : m_displayName(qtDisplayName()) {}

bool X11KeyboardEvents::open()
{
    if (m_display)
        return std::this_thread::get_id() == m_owner;
    Display* display = XOpenDisplay(m_displayName.isEmpty() ? nullptr : m_displayName.constData());
    if (!display)
        return false;
    int event = 0, error = 0, major = 0, minor = 0, opcode = 0;
    int xkbMajor = XkbMajorVersion, xkbMinor = XkbMinorVersion;
    if (!XTestQueryExtension(display, &event, &error, &major, &minor)
        || !XkbQueryExtension(display, &opcode, &event, &error, &xkbMajor, &xkbMinor)) {
        XCloseDisplay(display);
        return false;
    }
    xcb_connection_t* connection = xcb_connect(m_displayName.isEmpty() ? nullptr : m_displayName.constData(), nullptr);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        XCloseDisplay(display);
        return false;
    }
    m_ping = std::make_unique<X11ClientPing>(connection);
    m_display = display;
    m_owner = std::this_thread::get_id();
    return true;
}

std::unique_ptr<KeyboardEventSource> X11KeyboardEvents::createSource()
{
    if (!open())
        return nullptr;
    // Keys lent by the last job are kept only while nobody else changed the keyboard since; after
    // a layout switch they would type the old layout's characters.
    if (m_source && !m_source->layoutIsCurrent())
        m_source.reset();
    if (!m_source) {
        auto device = X11KeyboardDevice::create(static_cast<Display*>(m_display), *m_ping);
        if (!device)
            return nullptr;
        m_source = std::make_unique<SpareKeyboardSource>(std::move(device));
    }
    return std::make_unique<BorrowedKeyboardSource>(*m_source, [this] { jobEnded(); });
}

void X11KeyboardEvents::jobEnded()
{
    m_source->endJob();
    // A source without lent keys has nothing to keep: the next job reads the map afresh.
    if (!m_source->hasLentKeys())
        m_source.reset();
}

std::optional<std::chrono::steady_clock::time_point> X11KeyboardEvents::keymapRestoreDue() const
{
    if (!m_source)
        return std::nullopt;
    // Giving the keys back waits for the target on the typing thread; due once it surely has read
    // them, the wait holds up no job that comes meanwhile.
    return std::max(m_source->lastJobEnded() + keepLentKeys, m_source->keysReadBy());
}

void X11KeyboardEvents::restoreKeymap()
{
    m_source.reset();
}

void X11KeyboardEvents::close()
{
    if (!m_display || std::this_thread::get_id() != m_owner)
        return;
    // The source first: giving its keys back goes through the display and waits on the ping.
    m_source.reset();
    m_ping.reset();
    XCloseDisplay(static_cast<Display*>(m_display));
    m_display = nullptr;
}
