#pragma once

#include <chrono>
#include <functional>

class Clock;
class InputPermissions;
class KeyboardEvents;
class NotificationCenter;
class Pasteboard;
class SettingsManager;
class ToastManager;
class UserIdentity;
class Workspace;

// Everything the insertion engine reaches outside itself. The program uses the desktop's own;
// tests hand in recording doubles and a manual clock.
struct InsertionServices {
    Workspace* workspace = nullptr;
    KeyboardEvents* keyboard = nullptr;
    InputPermissions* permissions = nullptr;
    Pasteboard* pasteboard = nullptr;
    // Main-thread delays, and the current date of the date variables.
    Clock* clock = nullptr;
    SettingsManager* settings = nullptr;
    ToastManager* toasts = nullptr;
    NotificationCenter* notifications = nullptr;
    // The user's login and host names of the text variables.
    UserIdentity* identity = nullptr;
    // Blocks the injection thread for the given time (the waits inside typing and pasting).
    std::function<void(std::chrono::microseconds)> pause;

    // The desktop's services; made on the main thread at first use.
    static InsertionServices system();
};
