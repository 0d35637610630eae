#include "platform/identity/SystemUserIdentity.h"

#include <QSysInfo>

#include <pwd.h>
#include <unistd.h>

UserIdentity& UserIdentity::system()
{
    static SystemUserIdentity identity;
    return identity;
}

QString SystemUserIdentity::userName()
{
    if (const passwd* entry = getpwuid(geteuid()); entry && entry->pw_name)
        return QString::fromLocal8Bit(entry->pw_name);
    return qEnvironmentVariable("USER");
}

QString SystemUserIdentity::hostName()
{
    return QSysInfo::machineHostName();
}
