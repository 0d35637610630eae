#pragma once

#include "platform/keyboard/KeyboardEvents.h"

#include <QByteArray>

#include <memory>
#include <thread>

class SpareKeyboardSource;
class X11ClientPing;

// Keyboard events through the XTEST extension, on an X connection of their own that the thread
// posting them opens on first use and keeps: only the injection thread posts keys.
class X11KeyboardEvents final : public KeyboardEvents {
public:
    // Made on the main thread, so it can learn the display Qt uses.
    X11KeyboardEvents();
    // At the end of the process the injection thread may still be typing on the connection, which
    // no other thread may use: lent keys are then left as they are.
    ~X11KeyboardEvents() override;

    // Each job borrows the one source, so that keys lent by a job stay lent for the next.
    std::unique_ptr<KeyboardEventSource> createSource() override;
    std::optional<std::chrono::steady_clock::time_point> keymapRestoreDue() const override;
    void restoreKeymap() override;

private:
    bool open();
    void jobEnded();

    QByteArray m_displayName;
    // Opened on the posting thread and kept for the life of the process.
    void* m_display = nullptr;
    std::unique_ptr<X11ClientPing> m_ping;
    std::thread::id m_owner;
    // Kept from one job to the next only while it has keys lent.
    std::unique_ptr<SpareKeyboardSource> m_source;
};
