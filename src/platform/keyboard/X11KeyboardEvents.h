#pragma once

#include "platform/keyboard/KeyboardEvents.h"

#include <QByteArray>

#include <memory>
#include <thread>

class SpareKeyboardSource;
class X11ClientPing;

// Keyboard events through the XTEST extension, on an X connection of their own that the thread
// posting them opens on first use and closes: only the injection thread posts keys.
class X11KeyboardEvents final : public KeyboardEvents {
public:
    // Made on the main thread, so it can learn the display Qt uses.
    X11KeyboardEvents();

    // Each job borrows the one source, so that keys lent by a job stay lent for the next.
    std::unique_ptr<KeyboardEventSource> createSource() override;
    std::optional<std::chrono::steady_clock::time_point> keymapRestoreDue() const override;
    void restoreKeymap() override;
    void close() override;

private:
    bool open();
    void jobEnded();

    QByteArray m_displayName;
    // Opened on the posting thread and kept until it closes them.
    void* m_display = nullptr;
    std::unique_ptr<X11ClientPing> m_ping;
    std::thread::id m_owner;
    // Kept from one job to the next only while it has keys lent.
    std::unique_ptr<SpareKeyboardSource> m_source;
};
