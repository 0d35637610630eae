#include "BenchHome.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>

#include <cstdio>
#include <cstdlib>
#include <spawn.h>

BenchHome::BenchHome(const QByteArray& panels)
{
    QDir(m_dir.path()).mkpath(".local/share/Vantrel");
    QDir(m_dir.path()).mkpath("runtime");
    QFile::setPermissions(m_dir.filePath("runtime"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile file(panelsFile());
    if (!file.open(QIODevice::WriteOnly) || file.write(panels) != panels.size()) {
        std::fprintf(stderr, "cannot write the panels file\n");
        std::exit(1);
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QString home = m_dir.path();
    env.insert("HOME", home);
    env.insert("XDG_CONFIG_HOME", home + "/.config");
    env.insert("XDG_DATA_HOME", home + "/.local/share");
    env.insert("XDG_CACHE_HOME", home + "/.cache");
    env.insert("XDG_RUNTIME_DIR", home + "/runtime");
    env.insert("QT_QPA_PLATFORM", "xcb");
    for (const QString& entry : env.toStringList())
        m_environment.push_back(entry.toStdString());
}

QString BenchHome::panelsFile() const
{
    return m_dir.filePath(".local/share/Vantrel/panels.json");
}

pid_t BenchHome::spawn(const char* program) const
{
    std::vector<char*> env;
    for (const std::string& entry : m_environment)
        env.push_back(const_cast<char*>(entry.c_str()));
    env.push_back(nullptr);
    char* argv[] = {const_cast<char*>(program), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, program, nullptr, nullptr, argv, env.data()) != 0) {
        std::perror("posix_spawn");
        std::exit(1);
    }
    return pid;
}
