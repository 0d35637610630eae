#pragma once

#include "platform/identity/UserIdentity.h"

// Names for tests: set by hand, so no test depends on who runs it or where.
class RecordingUserIdentity final : public UserIdentity {
public:
    QString userName() override;
    QString hostName() override;

    void setUserName(const QString& name) { m_userName = name; }
    void setHostName(const QString& name) { m_hostName = name; }

private:
    QString m_userName = QStringLiteral("pcuser");
    QString m_hostName = QStringLiteral("clinic-pc");
};
