#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// Permissions bind ordinary users only. Run as root, a child program is started as "nobody"
// through setpriv, and the files it works on are handed over to that user first; run as anyone
// else, it is started as it is.
class OrdinaryUser {
public:
    OrdinaryUser();

    // Whether permissions can be tested: false as root without setpriv or a "nobody" user.
    bool isAvailable() const { return m_available; }
    // Gives the folder, and everything in it, to the user the child runs as, and lets that user
    // pass through every folder above it up to `root`. Nothing as anyone but root.
    bool handOver(const QString& folder, const QString& root) const;
    void start(QProcess& child, const QString& program, const QStringList& arguments) const;

private:
    bool m_available = true;
    QString m_setpriv;
    uint m_uid = 0;
    uint m_gid = 0;
};
