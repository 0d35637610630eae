#pragma once

#include <QString>

// Who is using the program and on which computer: the names the text variables insert.
class UserIdentity {
public:
    virtual ~UserIdentity() = default;

    // The current user's short login name.
    virtual QString userName() = 0;
    // The computer's host name as the system reports it.
    virtual QString hostName() = 0;

    static UserIdentity& system();
};
