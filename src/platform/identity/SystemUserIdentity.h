#pragma once

#include "platform/identity/UserIdentity.h"

// The names of this process's user (from the password database, else $USER) and of this host.
class SystemUserIdentity final : public UserIdentity {
public:
    QString userName() override;
    QString hostName() override;
};
