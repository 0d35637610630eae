/*
 * Holds the user and the contexts as plain values; setting a context again replaces its whole map,
 * and an unknown name reads as an empty map.
 */
#include "platform/reporting/ReportingScope.h"

void ReportingScope::setUserID(const QString& id)
{
    m_userID = id;
}

QString ReportingScope::userID() const
{
    return m_userID;
}

void ReportingScope::setContext(const QString& name, const QVariantMap& values)
{
    m_contexts.insert(name, values);
}

QVariantMap ReportingScope::context(const QString& name) const
{
    return m_contexts.value(name).toMap();
}

QVariantMap ReportingScope::contexts() const
{
    return m_contexts;
}
