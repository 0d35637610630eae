#pragma once

#include <QString>
#include <QVariantMap>

// What the client attaches to every report: the user and the named contexts.
class ReportingScope {
public:
    void setUserID(const QString& id);
    QString userID() const;

    void setContext(const QString& name, const QVariantMap& values);
    QVariantMap context(const QString& name) const;
    // Every context by name; each value a map of its keys.
    QVariantMap contexts() const;

private:
    QString m_userID;
    QVariantMap m_contexts;
};
