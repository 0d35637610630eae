// Start-up of Vantrel against a minimal Qt window with one label on the same X server, and
// Vantrel's resident memory, with panels files of 200 and 2,000 panels of 15 buttons and with
// one of about 100 MB (readable, and cut short so that it cannot be read).
//
//   startup_bench MINIMAL_WINDOW RUNS VANTREL [OTHER_VANTREL]
//
// With a second build (say, of the main branch) both run alternately in the same conditions and
// are reported side by side, each against the same minimal window.
// Each timed run starts a program and measures from just before it is spawned to the moment the
// X server maps its window (a MapNotify on the root window, so run it on a display without a
// window manager) and, for Vantrel, on to the first frame whose pixels show the first button of
// the selected panel, at least 300 pixels of its fill (looked at whenever the server reports
// drawing into the window, through the DAMAGE extension); then it ends the program with SIGTERM.
// Run it through bench/startup.sh, which provides the display.

#include "BenchHome.h"
#include "ProgramProbe.h"

#include "model/document/PanelListCodec.h"
#include "model/text/UuidText.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace ProgramProbe;

constexpr int buttonsPerPanel = 15;
constexpr int settleSeconds = 3;
constexpr int memoryRuns = 3;
constexpr qint64 largeFileBytes = 100LL * 1024 * 1024;

PanelDefinition generatedPanel(int number)
{
    PanelDefinition panel;
    panel.id = uuidText(QUuid::createUuid());
    panel.title = QStringLiteral("Panel %1").arg(number);
    panel.accentHex = QStringLiteral("#3B82F6");
    for (int b = 0; b < buttonsPerPanel; ++b) {
        PanelButton button(QUuid::createUuid(), QStringLiteral("Finding %1").arg(b + 1), 10 + 180 * (b % 2),
                           10 + 50 * (b / 2), 160, 40);
        button.output = QStringLiteral("Examination finding number %1 on {{date:d MMMM yyyy}}.").arg(b + 1);
        button.colorHex = QStringLiteral("#10B981");
        panel.buttons << button;
    }
    return panel;
}

QByteArray panelsFile(int count)
{
    QList<PanelDefinition> panels;
    for (int p = 0; p < count; ++p)
        panels << generatedPanel(p + 1);
    return PanelListCodec::encode(panels).value();
}

// As many panels as make the file at least `bytes` long.
QByteArray panelsFileOfSize(qint64 bytes)
{
    const qint64 perPanel = panelsFile(1).size();
    return panelsFile(int(bytes / perPanel) + 1);
}

// One build of Vantrel under test, and what its timed runs found.
struct Build {
    std::string label;
    const char* path;
    std::vector<double> mapped, buttons, cpu;
};

void timeRun(xcb_connection_t* connection, const BenchHome& home, Build& build)
{
    const Clock::time_point start = Clock::now();
    const pid_t pid = home.spawn(build.path);
    const xcb_window_t window = waitForMap(connection, "Vantrel");
    build.mapped.push_back(millisecondsSince(start));
    const auto buttons = millisecondsToButtons(connection, window, start);
    if (!buttons) {
        std::fprintf(stderr, "no buttons were drawn by %s\n", build.path);
        std::exit(1);
    }
    build.buttons.push_back(*buttons);
    build.cpu.push_back(cpuMilliseconds(pid));
    stop(pid);
}

void timeStartUp(xcb_connection_t* connection, const char* minimal, std::vector<Build> builds, int panels, int runs)
{
    const BenchHome home(panelsFile(panels));
    std::vector<double> minimalMap, minimalCpu;
    // Alternating, so every program sees the same state of the caches and the same load.
    for (int run = 0; run < runs; ++run) {
        const Clock::time_point start = Clock::now();
        const pid_t pid = home.spawn(minimal);
        waitForMap(connection, "Minimal");
        minimalMap.push_back(millisecondsSince(start));
        minimalCpu.push_back(cpuMilliseconds(pid));
        stop(pid);
        for (Build& build : builds)
            timeRun(connection, home, build);
    }
    const double reference = spread(minimalMap).median;
    std::printf("start-up, %d panels of %d buttons, %d runs           min   median      max\n", panels,
                buttonsPerPanel, runs);
    printRow("minimal window mapped", minimalMap, "ms");
    printRow("CPU time, minimal window", minimalCpu, "ms");
    for (const Build& build : builds) {
        printRow((build.label + " mapped").c_str(), build.mapped, "ms", reference);
        printRow((build.label + " buttons drawn").c_str(), build.buttons, "ms", reference);
        printRow(("CPU time, " + build.label).c_str(), build.cpu, "ms");
    }
}

void measureMemory(const char* minimal, const std::vector<Build>& builds, int panels)
{
    const BenchHome home(panelsFile(panels));
    std::printf("resident memory %d s after start, %d panels         min   median      max\n", settleSeconds, panels);
    std::vector<std::pair<std::string, const char*>> programs{{"minimal window", minimal}};
    for (const Build& build : builds)
        programs.emplace_back(build.label, build.path);
    for (const auto& [name, program] : programs) {
        std::vector<double> resident;
        for (int run = 0; run < memoryRuns; ++run) {
            const pid_t pid = home.spawn(program);
            QThread::sleep(settleSeconds);
            resident.push_back(statusMegabytes(pid, "VmRSS"));
            stop(pid);
        }
        printRow(name.c_str(), resident, "MB");
    }
}

// A file of about 100 MB, once whole and once without its closing bracket (so it cannot be
// read, and the recovery path runs): the peak and the settled resident memory, against the
// file's size.
void measureLargeFile(xcb_connection_t* connection, const Build& build)
{
    const QByteArray whole = panelsFileOfSize(largeFileBytes);
    for (const auto& [name, bytes] : {std::pair{"whole", whole}, std::pair{"cut short", whole.chopped(1)}}) {
        const BenchHome home(bytes);
        const Clock::time_point start = Clock::now();
        const pid_t pid = home.spawn(build.path);
        waitForMap(connection, "Vantrel");
        waitUntilSettled(pid);
        const double size = bytes.size() / (1024.0 * 1024.0);
        const double peak = statusMegabytes(pid, "VmHWM");
        std::printf("  %s, %.0f MB file, %-9s settled after %6.0f ms: peak %6.1f MB (%.2f x the file), now %6.1f MB\n",
                    build.label.c_str(), size, name, millisecondsSince(start), peak, peak / size,
                    statusMegabytes(pid, "VmRSS"));
        stop(pid);
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: startup_bench MINIMAL_WINDOW RUNS VANTREL [OTHER_VANTREL]\n");
        return 2;
    }
    const char* minimal = argv[1];
    const int runs = std::max(1, std::atoi(argv[2]));
    std::vector<Build> builds;
    for (int arg = 3; arg < argc; ++arg) {
        builds.push_back({arg == 3 ? "Vantrel" : "other build", argv[arg], {}, {}, {}});
        std::printf("%-12s %s\n", builds.back().label.c_str(), argv[arg]);
    }

    xcb_connection_t* connection = connect();

    for (const int panels : {200, 2000})
        timeStartUp(connection, minimal, builds, panels, runs);
    for (const int panels : {200, 2000})
        measureMemory(minimal, builds, panels);
    std::printf("a panels file of about 100 MB\n");
    for (const Build& build : builds)
        measureLargeFile(connection, build);
    return 0;
}
