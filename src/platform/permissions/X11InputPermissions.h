#pragma once

#include "platform/permissions/InputPermissions.h"

// On X11 a program may send keystrokes when it has an X display with the XTEST extension;
// secure input is on when another client holds the keyboard grab. There is no permission
// dialog and the grab's holder cannot be learnt.
class X11InputPermissions final : public InputPermissions {
public:
    bool isProcessTrusted(bool prompt = false) override;
    bool isSecureInputEnabled() override;
    std::optional<qint64> secureInputHolder() override;

private:
    std::optional<bool> m_hasXTest;
};
