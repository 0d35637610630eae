// The peak memory of the launch read alone: a panels file of about MEGABYTES MB (15 buttons a
// panel; 100 MB unless given), once whole and once cut short so that it cannot be read, each read
// by a fresh process as the launch load reads it. Reports how far each read raised the process's
// peak resident memory, against the file's size, and what the process holds once the read is done.
//
//   panels_file_peak [MEGABYTES]

#include "BenchWorkspace.h"

#include "model/document/PanelListCodec.h"
#include "store/PanelsFile.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int buttonsPerPanel = 15;

// A line of /proc/self/status ("VmHWM", the peak so far, or "VmRSS") in megabytes.
double ownMegabytes(const char* key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(key) + ':';
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').first().toDouble() / 1024;
    }
    return -1;
}

bool writeFile(const QString& path, qint64 bytes)
{
    const qint64 perPanel = PanelListCodec::encode(benchPanels(1, buttonsPerPanel)).value().size();
    const QByteArray text = PanelListCodec::encode(benchPanels(int(bytes / perPanel) + 1, buttonsPerPanel)).value();
    QFile whole(path + QStringLiteral("/whole.json"));
    QFile cut(path + QStringLiteral("/cut.json"));
    return whole.open(QIODevice::WriteOnly) && whole.write(text) == text.size() && cut.open(QIODevice::WriteOnly)
           && cut.write(text.chopped(1)) == text.size() - 1;
}

// In a process of its own, so that neither the writing nor an earlier read counts in its peak.
void measure(const QString& file, const char* name)
{
    if (fork() != 0) {
        int status = 0;
        wait(&status);
        return;
    }
    const double before = ownMegabytes("VmHWM");
    QElapsedTimer timer;
    timer.start();
    const PanelsFile::ReadResult result = PanelsFile::read(file);
    const double milliseconds = timer.nsecsElapsed() / 1e6;
    const double size = QFile(file).size() / (1024.0 * 1024.0);
    const double raised = ownMegabytes("VmHWM") - before;
    std::printf("  %-9s %6.0f MB file, %6lld panels, read in %6.0f ms: peak raised by %6.1f MB (%.2f x the file), "
                "holding %6.1f MB after\n",
                name, size, static_cast<long long>(result.panels.size()), milliseconds, raised, raised / size, ownMegabytes("VmRSS") - before);
    std::fflush(stdout);
    _exit(0);
}

} // namespace

int main(int argc, char** argv)
{
    const qint64 megabytes = argc > 1 ? std::atoll(argv[1]) : 100;
    QTemporaryDir folder;
    // The file is written by a child too, so the measuring processes start as small as they can.
    if (fork() == 0)
        _exit(writeFile(folder.path(), megabytes * 1024 * 1024) ? 0 : 1);
    int status = 0;
    wait(&status);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "cannot write the panels file\n");
        return 1;
    }
    std::printf("the launch read of a panels file of about %lld MB\n", megabytes);
    std::fflush(stdout);
    measure(folder.filePath(QStringLiteral("whole.json")), "whole");
    measure(folder.filePath(QStringLiteral("cut.json")), "cut short");
    return 0;
}
