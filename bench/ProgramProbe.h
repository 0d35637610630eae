#pragma once

#include <QByteArray>
#include <QColor>
#include <QPoint>
#include <QRect>

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <chrono>
#include <optional>
#include <sys/types.h>
#include <vector>

// What the benchmarks that start the real program see of it from outside: its window mapped
// and drawn on the X server, its CPU time and memory, its end. Run on a display without a window
// manager, so the program's own window is a child of the root window.
namespace ProgramProbe {

using Clock = std::chrono::steady_clock;

// The display, with the DAMAGE extension and the root window's map notifications; ends the
// benchmark when either is missing.
xcb_connection_t* connect();
// Waits for the first window titled `title` to be mapped.
xcb_window_t waitForMap(xcb_connection_t* connection, const QByteArray& title);

// The first button of a benchmark's panel: 160 × 40, the topmost and leftmost, of the green
// fill #10B981 that nothing else in the panel has.
inline constexpr int firstButtonWidth = 160;
inline constexpr int firstButtonHeight = 40;
// Waits for a frame that shows the first button; none when that takes too long. The time is
// that of the server's report of the drawing, from `start`.
std::optional<double> millisecondsToButtons(xcb_connection_t* connection, xcb_window_t window, Clock::time_point start);

// The top left of the first button in the window, when it shows.
std::optional<QPoint> firstButton(xcb_connection_t* connection, xcb_window_t window);
// The pixels of exactly that colour in the window.
std::optional<QRect> colorBounds(xcb_connection_t* connection, xcb_window_t window, QRgb color);
QPoint onScreen(xcb_connection_t* connection, xcb_window_t window, const QPoint& point);
xcb_window_t rootWindow(xcb_connection_t* connection);

// Reports of drawing into the window, from now on.
xcb_damage_damage_t watchDamage(xcb_connection_t* connection, xcb_window_t window);
void forgetDamage(xcb_connection_t* connection, xcb_damage_damage_t damage);
// Whether a report that `damage` grew arrived within 100 ms; the report is taken, so the next
// call waits for new drawing.
bool waitForDamage(xcb_connection_t* connection, xcb_damage_damage_t damage);

double millisecondsSince(Clock::time_point start);
// SIGTERM, and waits for the end.
void stop(pid_t pid);
// CPU time of the whole process so far, its threads that have already ended included.
double cpuMilliseconds(pid_t pid);
// CPU time of its main thread so far, in clock ticks of 10 ms.
double mainThreadCpuMilliseconds(pid_t pid);
// A line of /proc/PID/status in megabytes: "VmRSS" now, "VmHWM" the peak so far.
double statusMegabytes(pid_t pid, const QByteArray& key);
// Waits until the process has stopped working: less than a clock tick of CPU in each of four
// half seconds in a row. Whether it did within `limit`.
bool waitUntilSettled(pid_t pid, std::chrono::seconds limit = std::chrono::hours(24));

struct Spread {
    double min, median, max;
};

Spread spread(std::vector<double> values);
// "  name  min median max unit", and the median's ratio to `reference` when one is given.
void printRow(const char* name, const std::vector<double>& values, const char* unit, double reference = 0);

} // namespace ProgramProbe
