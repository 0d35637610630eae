#include "ProgramProbe.h"

#include <QFile>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ProgramProbe {

namespace {

constexpr auto drawingTimeout = std::chrono::seconds(120);
// Drawn fill that counts as the first button on screen; a stray pixel or a frame cut short does not.
constexpr int shownFillPixels = 300;

int damageEventBase = 0;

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

// Whether a 32-bit BGRX pixel is of the buttons' fill: the first button is green (#10B981, drawn
// lighter when the muted-colours setting is on), and nothing else in the panel is.
bool isButtonFill(const uint8_t* pixel)
{
    return pixel[1] > pixel[2] + 80 && pixel[1] > pixel[0] + 20;
}

// The window's pixels as 32-bit BGRX, row by row; none when the window is gone.
struct WindowImage {
    int width = 0;
    int height = 0;
    xcb_get_image_reply_t* reply = nullptr;

    WindowImage(xcb_connection_t* connection, xcb_window_t window)
    {
        xcb_get_geometry_reply_t* geometry =
            xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
        if (!geometry)
            return;
        width = geometry->width;
        height = geometry->height;
        free(geometry);
        reply = xcb_get_image_reply(
            connection, xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, width, height, ~0u), nullptr);
    }
    ~WindowImage() { free(reply); }
    WindowImage(const WindowImage&) = delete;
    WindowImage& operator=(const WindowImage&) = delete;

    const uint8_t* pixel(int x, int y) const
    {
        const int at = (y * width + x) * 4;
        const bool inside = reply && x >= 0 && x < width && y >= 0 && y < height;
        return inside && at + 2 < xcb_get_image_data_length(reply) ? xcb_get_image_data(reply) + at : nullptr;
    }
};

// The top left of the first button: the topmost of the buttons, and the leftmost of the two in
// that row, so the first fill met row by row is its top edge, a rounded corner's width in from
// the button's left edge.
std::optional<QPoint> firstFill(const WindowImage& image)
{
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* pixel = image.pixel(x, y);
            if (pixel && isButtonFill(pixel))
                return QPoint(x - firstButtonHeight / 2, y);
        }
    }
    return std::nullopt;
}

// Whether the window's pixels now hold the first button, counted within a button's size (not
// reaching the second button, 20 pixels to its right).
bool showsButtons(xcb_connection_t* connection, xcb_window_t window)
{
    const WindowImage image(connection, window);
    const std::optional<QPoint> corner = firstFill(image);
    int fill = 0;
    for (int y = 0; corner && y < firstButtonHeight; ++y) {
        for (int x = 0; x < firstButtonWidth + firstButtonHeight / 2; ++x) {
            const uint8_t* pixel = image.pixel(corner->x() + x, corner->y() + y);
            fill += pixel && isButtonFill(pixel) ? 1 : 0;
        }
    }
    return fill >= shownFillPixels;
}

} // namespace

xcb_connection_t* connect()
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "no X display\n");
        std::exit(1);
    }
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_damage_id);
    if (!extension || !extension->present) {
        std::fprintf(stderr, "the X server lacks the DAMAGE extension\n");
        std::exit(1);
    }
    damageEventBase = extension->first_event;
    xcb_damage_query_version_reply_t* version = xcb_damage_query_version_reply(
        connection, xcb_damage_query_version(connection, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION), nullptr);
    free(version);
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, rootWindow(connection), XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);
    return connection;
}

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

xcb_damage_damage_t watchDamage(xcb_connection_t* connection, xcb_window_t window)
{
    const xcb_damage_damage_t damage = xcb_generate_id(connection);
    xcb_damage_create(connection, damage, window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
    xcb_flush(connection);
    return damage;
}

void forgetDamage(xcb_connection_t* connection, xcb_damage_damage_t damage)
{
    xcb_damage_destroy(connection, damage);
    xcb_flush(connection);
}

bool waitForDamage(xcb_connection_t* connection, xcb_damage_damage_t damage)
{
    pollfd descriptor{xcb_get_file_descriptor(connection), POLLIN, 0};
    for (;;) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            const bool grew = (event->response_type & 0x7f) == damageEventBase + XCB_DAMAGE_NOTIFY &&
                              reinterpret_cast<xcb_damage_notify_event_t*>(event)->damage == damage;
            free(event);
            if (grew) {
                xcb_damage_subtract(connection, damage, XCB_NONE, XCB_NONE);
                xcb_flush(connection);
                return true;
            }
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

// The pixels are read once now and then only after the X server reports that the program drew
// into the window, so the measuring does not load the server while the program draws.
std::optional<double> millisecondsToButtons(xcb_connection_t* connection, xcb_window_t window, Clock::time_point start)
{
    const xcb_damage_damage_t damage = watchDamage(connection, window);
    std::optional<double> result;
    if (showsButtons(connection, window))
        result = millisecondsSince(start);
    while (!result && Clock::now() - start < drawingTimeout) {
        if (!waitForDamage(connection, damage))
            continue;
        const double at = millisecondsSince(start);
        if (showsButtons(connection, window))
            result = at;
    }
    forgetDamage(connection, damage);
    return result;
}

std::optional<QPoint> firstButton(xcb_connection_t* connection, xcb_window_t window)
{
    return firstFill(WindowImage(connection, window));
}

std::optional<QRect> colorBounds(xcb_connection_t* connection, xcb_window_t window, QRgb color)
{
    const WindowImage image(connection, window);
    QRect bounds;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* pixel = image.pixel(x, y);
            if (pixel && qRgb(pixel[2], pixel[1], pixel[0]) == (color | 0xFF000000))
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds.isEmpty() ? std::nullopt : std::optional<QRect>(bounds);
}

QPoint onScreen(xcb_connection_t* connection, xcb_window_t window, const QPoint& point)
{
    xcb_translate_coordinates_reply_t* reply = xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, window, rootWindow(connection), int16_t(point.x()), int16_t(point.y())), nullptr);
    const QPoint translated = reply ? QPoint(reply->dst_x, reply->dst_y) : point;
    free(reply);
    return translated;
}

xcb_window_t rootWindow(xcb_connection_t* connection)
{
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

void stop(pid_t pid)
{
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
}

double cpuMilliseconds(pid_t pid)
{
    clockid_t clock;
    timespec spent{};
    if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &spent) != 0)
        return -1;
    return spent.tv_sec * 1e3 + spent.tv_nsec / 1e6;
}

double mainThreadCpuMilliseconds(pid_t pid)
{
    QFile stat(QStringLiteral("/proc/%1/task/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    // The name in parentheses may hold blanks; user and system time follow it as fields 14 and 15.
    const QList<QByteArray> fields = stat.readAll().split(')').last().trimmed().split(' ');
    if (fields.size() < 13)
        return -1;
    return (fields[11].toDouble() + fields[12].toDouble()) * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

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

// A single quiet half second can fall between reading the file and showing it.
bool waitUntilSettled(pid_t pid, std::chrono::seconds limit)
{
    constexpr double tickMilliseconds = 10;
    const Clock::time_point start = Clock::now();
    double before = cpuMilliseconds(pid);
    for (int quiet = 0; quiet < 4;) {
        if (Clock::now() - start > limit)
            return false;
        QThread::msleep(500);
        const double now = cpuMilliseconds(pid);
        quiet = now - before < tickMilliseconds ? quiet + 1 : 0;
        before = now;
    }
    return true;
}

Spread spread(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return {values.front(), values[values.size() / 2], values.back()};
}

void printRow(const char* name, const std::vector<double>& values, const char* unit, double reference)
{
    const Spread s = spread(values);
    std::printf("  %-30s %8.1f %8.1f %8.1f %s", name, s.min, s.median, s.max, unit);
    if (reference > 0)
        std::printf("   %.2f x", s.median / reference);
    std::printf("\n");
}

} // namespace ProgramProbe
