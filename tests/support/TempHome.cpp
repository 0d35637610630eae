#include "TempHome.h"

#include <QDir>

namespace {
const char* const variables[4] = {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"};
}

TempHome::TempHome()
{
    for (int i = 0; i < 4; ++i)
        m_saved[i] = qgetenv(variables[i]);
    QDir root(m_dir.path());
    root.mkpath(QStringLiteral(".local/share"));
    root.mkpath(QStringLiteral(".config"));
    root.mkpath(QStringLiteral(".cache"));
    qputenv("HOME", m_dir.path().toUtf8());
    qputenv("XDG_DATA_HOME", dataHome().toUtf8());
    qputenv("XDG_CONFIG_HOME", configHome().toUtf8());
    qputenv("XDG_CACHE_HOME", root.filePath(QStringLiteral(".cache")).toUtf8());
}

TempHome::~TempHome()
{
    for (int i = 0; i < 4; ++i) {
        if (m_saved[i].isNull())
            qunsetenv(variables[i]);
        else
            qputenv(variables[i], m_saved[i]);
    }
}

QString TempHome::path() const
{
    return m_dir.path();
}

QString TempHome::dataHome() const
{
    return QDir(m_dir.path()).filePath(QStringLiteral(".local/share"));
}

QString TempHome::configHome() const
{
    return QDir(m_dir.path()).filePath(QStringLiteral(".config"));
}

QString TempHome::filePath(const QString& relative) const
{
    return QDir(m_dir.path()).filePath(relative);
}
