#pragma once

#include <QtGlobal>

#include <optional>

// Whether this program may send keystrokes to other applications, and whether another
// program currently keeps the keyboard to itself (a password prompt, a screen locker).
class InputPermissions {
public:
    virtual ~InputPermissions() = default;

    // With `prompt`, a platform that has a permission dialog shows it.
    virtual bool isProcessTrusted(bool prompt = false) = 0;
    virtual bool isSecureInputEnabled() = 0;
    // The process that holds secure input, when the platform can tell.
    virtual std::optional<qint64> secureInputHolder() = 0;

    static InputPermissions& system();
};
