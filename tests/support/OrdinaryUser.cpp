#include "OrdinaryUser.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

OrdinaryUser::OrdinaryUser()
{
    if (::geteuid() != 0)
        return;
    const passwd* nobody = ::getpwnam("nobody");
    m_setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    m_available = nobody && !m_setpriv.isEmpty();
    if (nobody) {
        m_uid = nobody->pw_uid;
        m_gid = nobody->pw_gid;
    }
}

bool OrdinaryUser::handOver(const QString& folder, const QString& root) const
{
    if (m_setpriv.isEmpty())
        return true;
    for (QString above = QFileInfo(folder).path(); above.startsWith(root); above = QFileInfo(above).path()) {
        if (::chmod(QFile::encodeName(above), 0755) != 0)
            return false;
    }
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    for (QString path = folder; !path.isEmpty(); path = it.hasNext() ? it.next() : QString()) {
        if (::lchown(QFile::encodeName(path), m_uid, m_gid) != 0)
            return false;
    }
    return true;
}

void OrdinaryUser::start(QProcess& child, const QString& program, const QStringList& arguments) const
{
    if (m_setpriv.isEmpty()) {
        child.start(program, arguments);
        return;
    }
    child.start(m_setpriv, QStringList{QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
                                       QStringLiteral("--clear-groups"), QStringLiteral("--"), program}
                               + arguments);
}
