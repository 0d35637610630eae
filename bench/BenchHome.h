#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <string>
#include <sys/types.h>
#include <vector>

// A private home holding one panels file; the programs a benchmark starts run with it as their
// HOME and XDG folders, on the display of the benchmark.
class BenchHome {
public:
    explicit BenchHome(const QByteArray& panels);

    pid_t spawn(const char* program) const;
    QString panelsFile() const;

private:
    QTemporaryDir m_dir;
    std::vector<std::string> m_environment;
};
