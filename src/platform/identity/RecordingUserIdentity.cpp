#include "platform/identity/RecordingUserIdentity.h"

QString RecordingUserIdentity::userName()
{
    return m_userName;
}

QString RecordingUserIdentity::hostName()
{
    return m_hostName;
}
