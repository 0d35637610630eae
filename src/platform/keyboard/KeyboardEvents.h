#pragma once

#include "platform/keyboard/KeyboardEventSource.h"

#include <memory>

// Makes keyboard event sources.
class KeyboardEvents {
public:
    virtual ~KeyboardEvents() = default;

    // Called on the thread that will post the events; null when no source can be made.
    virtual std::unique_ptr<KeyboardEventSource> createSource() = 0;

    static KeyboardEvents& system();
};
