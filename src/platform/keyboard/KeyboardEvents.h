#pragma once

#include "platform/keyboard/KeyboardEventSource.h"

#include <chrono>
#include <memory>
#include <optional>

// Makes keyboard event sources.
class KeyboardEvents {
public:
    virtual ~KeyboardEvents() = default;

    // Called on the thread that will post the events; null when no source can be made.
    virtual std::unique_ptr<KeyboardEventSource> createSource() = 0;

    // Typing may leave keys of the keyboard map lent to characters the layout lacks after its
    // job, so that a job soon after types with them at once. When that map is due back; none
    // when nothing is lent.
    virtual std::optional<std::chrono::steady_clock::time_point> keymapRestoreDue() const = 0;
    // Gives the lent keys back once the target has read every key typed with them. On the
    // posting thread.
    virtual void restoreKeymap() = 0;
    // Once no more events will be posted, at the end of the program: gives the lent keys back and
    // lets go of what the sources were made from. On the posting thread.
    virtual void close() = 0;

    static KeyboardEvents& system();
};
