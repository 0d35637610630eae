// Start-up of Vantrel against a minimal Qt window on the same X server, and Vantrel's resident
// memory once it has settled, both with a panels file of 200 panels.
//
//   startup_bench VANTREL MINIMAL_WINDOW [RUNS]
//
// Each run starts a program and measures from just before it is spawned to the moment the X
// server maps its window (a MapNotify on the root window, so run it on a display without a
// window manager); then it ends the program with SIGTERM. Run it through bench/startup.sh,
// which provides the display.

#include "model/document/PanelListCodec.h"
#include "model/text/UuidText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int panelCount = 200;
constexpr int buttonsPerPanel = 15;
constexpr int settleSeconds = 3;

QByteArray twoHundredPanels()
{
    QList<PanelDefinition> panels;
    for (int p = 0; p < panelCount; ++p) {
        PanelDefinition panel;
        panel.id = uuidText(QUuid::createUuid());
        panel.title = QStringLiteral("Panel %1").arg(p + 1);
        panel.accentHex = QStringLiteral("#3B82F6");
        for (int b = 0; b < buttonsPerPanel; ++b) {
            PanelButton button(QUuid::createUuid(), QStringLiteral("Finding %1").arg(b + 1), 10 + 180 * (b % 2),
                               10 + 50 * (b / 2), 160, 40);
            button.output = QStringLiteral("Examination finding number %1 on {{date:d MMMM yyyy}}.").arg(b + 1);
            button.colorHex = QStringLiteral("#10B981");
            panel.buttons << button;
        }
        panels << panel;
    }
    return PanelListCodec::encode(panels).value();
}

std::vector<std::string> environmentFor(const QString& home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home);
    env.insert("XDG_CONFIG_HOME", home + "/.config");
    env.insert("XDG_DATA_HOME", home + "/.local/share");
    env.insert("XDG_CACHE_HOME", home + "/.cache");
    env.insert("XDG_RUNTIME_DIR", home + "/runtime");
    env.insert("QT_QPA_PLATFORM", "xcb");
    std::vector<std::string> entries;
    for (const QString& entry : env.toStringList())
        entries.push_back(entry.toStdString());
    return entries;
}

pid_t spawn(const char* program, const std::vector<std::string>& environment)
{
    std::vector<char*> env;
    for (const std::string& entry : environment)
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

QByteArray windowName(xcb_connection_t* connection, xcb_window_t window)
{
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, XCB_ATOM_WM_NAME, XCB_ATOM_ANY, 0, 256), nullptr);
    QByteArray name;
    if (reply)
        name = QByteArray(static_cast<const char*>(xcb_get_property_value(reply)), xcb_get_property_value_length(reply));
    free(reply);
    return name;
}

// Waits for the first window titled `title` to be mapped; the time it took since `start`.
double millisecondsToMap(xcb_connection_t* connection, const QByteArray& title, Clock::time_point start)
{
    while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
        const Clock::time_point now = Clock::now();
        const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
        const xcb_window_t window = mapped ? reinterpret_cast<xcb_map_notify_event_t*>(event)->window : 0;
        free(event);
        if (mapped && windowName(connection, window) == title)
            return std::chrono::duration<double, std::milli>(now - start).count();
    }
    std::fprintf(stderr, "lost the X connection\n");
    std::exit(1);
}

void stop(pid_t pid)
{
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
}

// CPU time of all the process's threads so far; steadier than the wall clock on a busy machine.
double cpuMilliseconds(pid_t pid)
{
    double total = 0;
    for (const QString& task : QDir(QStringLiteral("/proc/%1/task").arg(pid)).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile schedstat(QStringLiteral("/proc/%1/task/%2/schedstat").arg(pid).arg(task));
        if (schedstat.open(QIODevice::ReadOnly))
            total += schedstat.readAll().split(' ').first().toDouble() / 1e6;
    }
    return total;
}

long residentKilobytes(pid_t pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: startup_bench VANTREL MINIMAL_WINDOW [RUNS]\n");
        return 2;
    }
    const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 10;
    QTemporaryDir home;
    QDir(home.path()).mkpath(".local/share/Vantrel");
    QDir(home.path()).mkpath("runtime");
    QFile::setPermissions(home.filePath("runtime"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile panels(home.filePath(".local/share/Vantrel/panels.json"));
    if (!panels.open(QIODevice::WriteOnly) || panels.write(twoHundredPanels()) < 0)
        return 1;
    panels.close();
    const std::vector<std::string> environment = environmentFor(home.path());

    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);

    std::vector<double> vantrel;
    std::vector<double> minimal;
    std::vector<double> vantrelCpu;
    std::vector<double> minimalCpu;
    // Alternating, so both see the same state of the caches.
    for (int run = 0; run < runs; ++run) {
        for (const auto& [program, title, times, cpu] :
             {std::tuple{argv[2], QByteArray("Minimal"), &minimal, &minimalCpu},
              std::tuple{argv[1], QByteArray("Vantrel"), &vantrel, &vantrelCpu}}) {
            const Clock::time_point start = Clock::now();
            const pid_t pid = spawn(program, environment);
            times->push_back(millisecondsToMap(connection, title, start));
            cpu->push_back(cpuMilliseconds(pid));
            stop(pid);
        }
    }
    std::printf("start to mapped window, median of %d runs, %d panels of %d buttons\n", runs, panelCount, buttonsPerPanel);
    std::printf("                        wall clock               CPU time of the process\n");
    std::printf("  minimal Qt window   %7.1f ms                %7.1f ms\n", median(minimal), median(minimalCpu));
    std::printf("  Vantrel             %7.1f ms (%.2f x)       %7.1f ms (%.2f x)\n", median(vantrel),
                median(vantrel) / median(minimal), median(vantrelCpu), median(vantrelCpu) / median(minimalCpu));

    for (const auto& [name, program] : {std::pair{"minimal Qt window", argv[2]}, std::pair{"Vantrel", argv[1]}}) {
        const pid_t pid = spawn(program, environment);
        QThread::sleep(settleSeconds);
        std::printf("resident memory %d s after start, %-18s %6.1f MB\n", settleSeconds, name,
                    residentKilobytes(pid) / 1024.0);
        stop(pid);
    }
    return 0;
}
