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

#include "model/document/PanelListCodec.h"
#include "model/text/UuidText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <poll.h>
#include <string>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int buttonsPerPanel = 15;
constexpr int settleSeconds = 3;
constexpr int memoryRuns = 3;
constexpr qint64 largeFileBytes = 100LL * 1024 * 1024;
constexpr auto drawingTimeout = std::chrono::seconds(120);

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

// A private home holding one panels file; the programs run with it as their HOME and XDG folders.
class Home {
public:
    explicit Home(const QByteArray& panels)
    {
        QDir(m_dir.path()).mkpath(".local/share/Vantrel");
        QDir(m_dir.path()).mkpath("runtime");
        QFile::setPermissions(m_dir.filePath("runtime"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QFile file(m_dir.filePath(".local/share/Vantrel/panels.json"));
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

    pid_t spawn(const char* program) const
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

private:
    QTemporaryDir m_dir;
    std::vector<std::string> m_environment;
};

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

// Waits for the first window titled `title` to be mapped.
xcb_window_t waitForMap(xcb_connection_t* connection, const QByteArray& title)
{
    while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
        const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
        const xcb_window_t window = mapped ? reinterpret_cast<xcb_map_notify_event_t*>(event)->window : 0;
        free(event);
        if (mapped && windowName(connection, window) == title)
            return window;
    }
    std::fprintf(stderr, "lost the X connection\n");
    std::exit(1);
}

constexpr int firstButtonWidth = 160;
constexpr int firstButtonHeight = 40;
// Drawn fill that counts as the first button on screen; a stray pixel or a frame cut short does not.
constexpr int shownFillPixels = 300;

// Whether a 32-bit BGRX pixel is of the buttons' fill: every generated button is green (#10B981,
// drawn lighter when the muted-colours setting is on), and nothing else in the panel is.
bool isButtonFill(const uint8_t* pixel)
{
    return pixel[1] > pixel[2] + 80 && pixel[1] > pixel[0] + 20;
}

// Whether the window's pixels now hold the first button: the topmost of the buttons, and the
// leftmost of the two in that row, so the first fill met row by row is its top edge. Counted
// within a button's size around it (not reaching the second button, 20 pixels to its right).
bool showsButtons(xcb_connection_t* connection, xcb_window_t window)
{
    xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
    if (!geometry)
        return false;
    const int width = geometry->width;
    const int height = geometry->height;
    free(geometry);
    xcb_get_image_reply_t* image = xcb_get_image_reply(
        connection, xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, width, height, ~0u), nullptr);
    if (!image)
        return false;
    const uint8_t* pixels = xcb_get_image_data(image);
    const int length = xcb_get_image_data_length(image);
    const auto fillAt = [&](int x, int y) {
        const int at = (y * width + x) * 4;
        return x >= 0 && x < width && y < height && at + 2 < length && isButtonFill(pixels + at);
    };
    int top = -1;
    int left = -1;
    for (int at = 0; at + 2 < length && top < 0; at += 4) {
        if (isButtonFill(pixels + at)) {
            top = at / 4 / width;
            left = at / 4 % width;
        }
    }
    int fill = 0;
    // The top edge's first pixel lies a rounded corner's width in from the button's left edge.
    for (int y = top; top >= 0 && y < top + firstButtonHeight; ++y) {
        for (int x = left - firstButtonHeight / 2; x < left + firstButtonWidth; ++x)
            fill += fillAt(x, y) ? 1 : 0;
    }
    free(image);
    return fill >= shownFillPixels;
}

int damageEventBase = 0;

// Whether a report that `damage` grew arrived within 100 ms; other events are dropped.
bool waitForDamage(xcb_connection_t* connection, xcb_damage_damage_t damage)
{
    pollfd descriptor{xcb_get_file_descriptor(connection), POLLIN, 0};
    for (;;) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            const bool grew = (event->response_type & 0x7f) == damageEventBase + XCB_DAMAGE_NOTIFY &&
                              reinterpret_cast<xcb_damage_notify_event_t*>(event)->damage == damage;
            free(event);
            if (grew)
                return true;
        }
        if (xcb_connection_has_error(connection)) {
            std::fprintf(stderr, "lost the X connection\n");
            std::exit(1);
        }
        if (poll(&descriptor, 1, 100) <= 0)
            return false;
    }
}

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Waits for a frame that shows the buttons; none when that takes too long. The pixels are read
// once now and then only after the X server reports that the program drew into the window, so
// the measuring does not load the server while the program draws. The time is that of the
// report, before the pixels are read.
std::optional<double> millisecondsToButtons(xcb_connection_t* connection, xcb_window_t window, Clock::time_point start)
{
    const xcb_damage_damage_t damage = xcb_generate_id(connection);
    xcb_damage_create(connection, damage, window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
    xcb_flush(connection);
    std::optional<double> result;
    if (showsButtons(connection, window))
        result = millisecondsSince(start);
    while (!result && Clock::now() - start < drawingTimeout) {
        if (!waitForDamage(connection, damage))
            continue;
        const double at = millisecondsSince(start);
        xcb_damage_subtract(connection, damage, XCB_NONE, XCB_NONE);
        if (showsButtons(connection, window))
            result = at;
    }
    xcb_damage_destroy(connection, damage);
    xcb_flush(connection);
    return result;
}

void stop(pid_t pid)
{
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
}

// CPU time of the whole process so far, its threads that have already ended included (the
// reading threads end before the first frame).
double cpuMilliseconds(pid_t pid)
{
    clockid_t clock;
    timespec spent{};
    if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &spent) != 0)
        return -1;
    return spent.tv_sec * 1e3 + spent.tv_nsec / 1e6;
}

// A line of /proc/PID/status in megabytes: "VmRSS" now, "VmHWM" the peak so far.
double statusMegabytes(pid_t pid, const QByteArray& key)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key + ':'))
            return line.mid(key.size() + 1).trimmed().split(' ').first().toLong() / 1024.0;
    }
    return -1;
}

// Waits until the process has stopped working: less than a clock tick (10 ms) of CPU in each of
// four half seconds in a row (a single quiet half second can fall between reading the file and
// showing it).
void waitUntilSettled(pid_t pid)
{
    constexpr double tickMilliseconds = 10;
    double before = cpuMilliseconds(pid);
    for (int quiet = 0; quiet < 4;) {
        QThread::msleep(500);
        const double now = cpuMilliseconds(pid);
        quiet = now - before < tickMilliseconds ? quiet + 1 : 0;
        before = now;
    }
}

struct Spread {
    double min, median, max;
};

Spread spread(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return {values.front(), values[values.size() / 2], values.back()};
}

void printRow(const char* name, const std::vector<double>& values, const char* unit, double reference = 0)
{
    const Spread s = spread(values);
    std::printf("  %-30s %8.1f %8.1f %8.1f %s", name, s.min, s.median, s.max, unit);
    if (reference > 0)
        std::printf("   %.2f x", s.median / reference);
    std::printf("\n");
}

// One build of Vantrel under test, and what its timed runs found.
struct Build {
    std::string label;
    const char* path;
    std::vector<double> mapped, buttons, cpu;
};

void timeRun(xcb_connection_t* connection, const Home& home, Build& build)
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
    const Home home(panelsFile(panels));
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
    const Home home(panelsFile(panels));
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
        const Home home(bytes);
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

    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_damage_id);
    if (!extension || !extension->present) {
        std::fprintf(stderr, "the X server lacks the DAMAGE extension\n");
        return 1;
    }
    damageEventBase = extension->first_event;
    xcb_damage_query_version_reply_t* version = xcb_damage_query_version_reply(
        connection, xcb_damage_query_version(connection, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION), nullptr);
    free(version);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);

    for (const int panels : {200, 2000})
        timeStartUp(connection, minimal, builds, panels, runs);
    for (const int panels : {200, 2000})
        measureMemory(minimal, builds, panels);
    std::printf("a panels file of about 100 MB\n");
    for (const Build& build : builds)
        measureLargeFile(connection, build);
    return 0;
}
