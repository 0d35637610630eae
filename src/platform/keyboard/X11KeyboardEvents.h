#pragma once

#include "platform/keyboard/KeyboardEvents.h"

#include <QByteArray>

#include <thread>

// Keyboard events through the XTEST extension, on an X connection of their own that the thread
// posting them opens on first use and keeps: only the injection thread posts keys.
class X11KeyboardEvents final : public KeyboardEvents {
public:
    // Made on the main thread, so it can learn the display Qt uses.
    X11KeyboardEvents();

    std::unique_ptr<KeyboardEventSource> createSource() override;

private:
    bool open();

    QByteArray m_displayName;
    // Opened on the posting thread and kept for the life of the process.
    void* m_display = nullptr;
    std::thread::id m_owner;
};
