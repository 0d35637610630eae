#include "ScopedEnv.h"

#include <QtGlobal>

ScopedEnv::ScopedEnv(const char* name, const QByteArray& value) : m_name(name), m_old(qgetenv(name))
{
    qputenv(name, value);
}

ScopedEnv::~ScopedEnv()
{
    if (m_old.isNull())
        qunsetenv(m_name);
    else
        qputenv(m_name, m_old);
}
