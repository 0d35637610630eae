/*
 * Reads the applications from window properties on the X server, over the connection Qt itself
 * uses, and treats windows with the same pid as one application. The first observer added starts a
 * watch on the root window. From then on nativeEventFilter() passes changes of the active window
 * to activeWindowChanged(), which remembers the window for a later activate() and tells the
 * observers when the pid has changed. Without an X connection no application is found and
 * activate() does nothing.
 */
#include "platform/workspace/X11Workspace.h"

#include "platform/workspace/TerminalEmulators.h"
#include "platform/x11/QtXcbConnection.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>

#include <xcb/xcb.h>

#include <cerrno>
#include <csignal>

Workspace& Workspace::system()
{
    static X11Workspace workspace;
    return workspace;
}

X11Workspace::X11Workspace() : m_x(qtXcbConnection())
{
    // The root window is known only with a connection, so the callers that read from it check the
    // connection first.
    if (m_x.connection())
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_x.connection())).data->root;
}

X11Workspace::~X11Workspace()
{
    // This object is a static and can outlive the application object, so the filter is removed
    // only while one still exists.
    if (m_watching && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

std::optional<RunningApplication> X11Workspace::applicationOf(quint32 window)
{
    const auto pid = m_x.word(window, "_NET_WM_PID", XCB_ATOM_CARDINAL);
    // Without a pid the window cannot be tied to a process, so it yields no application.
    if (!pid || *pid == 0)
        return std::nullopt;
    RunningApplication app;
    app.pid = *pid;
    // WM_CLASS holds the instance and the class, each ended by a zero byte.
    const QList<QByteArray> wmClass = m_x.bytes(window, "WM_CLASS", XCB_ATOM_STRING).split('\0');
    // For example, "xterm\0XTerm\0" splits into "xterm", "XTerm" and an empty rest; value() gives
    // an empty array for a part that is missing.
    const QString instance = QString::fromLocal8Bit(wmClass.value(0));
    const QString windowClass = QString::fromLocal8Bit(wmClass.value(1));
    if (!windowClass.isEmpty())
        app.bundleIdentifier = windowClass;
    app.terminal = TerminalEmulators::contains(instance, windowClass);
    // The window's title stands in as the name when it has no class.
    app.localizedName = app.bundleIdentifier.value_or(
        QString::fromUtf8(m_x.bytes(window, "_NET_WM_NAME", m_x.atom("UTF8_STRING"))));

    const auto types = m_x.words(window, "_NET_WM_WINDOW_TYPE", XCB_ATOM_ATOM);
    // A window that states no type counts as normal; otherwise the first type listed decides.
    const bool normal = types.isEmpty() || types.first() == m_x.atom("_NET_WM_WINDOW_TYPE_NORMAL");
    const bool skipsTaskbar =
        m_x.words(window, "_NET_WM_STATE", XCB_ATOM_ATOM).contains(m_x.atom("_NET_WM_STATE_SKIP_TASKBAR"));
    const bool managed = m_x.words(m_root, "_NET_CLIENT_LIST", XCB_ATOM_WINDOW).contains(window);
    app.regular = normal && !skipsTaskbar && managed;
    return app;
}

std::optional<RunningApplication> X11Workspace::frontmostApplication()
{
    if (!m_x.connection())
        return std::nullopt;
    const auto active = m_x.word(m_root, "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW);
    if (!active || *active == 0)
        return std::nullopt;
    return applicationOf(*active);
}

QList<RunningApplication> X11Workspace::runningApplications()
{
    QList<RunningApplication> result;
    if (!m_x.connection())
        return result;
    for (uint32_t window : m_x.words(m_root, "_NET_CLIENT_LIST", XCB_ATOM_WINDOW)) {
        const auto app = applicationOf(window);
        // A process with several windows appears once, described by its first listed window:
        // windows of pids 10, 20 and 10 give two entries, 10 and 20.
        const bool known = app && std::any_of(result.begin(), result.end(),
                                              [&](const RunningApplication& a) { return a.pid == app->pid; });
        if (app && !known)
            result << *app;
    }
    return result;
}

bool X11Workspace::isTerminated(const RunningApplication& application)
{
    // Signal 0 only tests whether the process exists. Other errors, such as EPERM for another
    // user's process, mean that it does, so only ESRCH settles the matter here.
    if (::kill(pid_t(application.pid), 0) != 0 && errno == ESRCH)
        return true;
    // A process that lives on without a listed window counts as terminated too.
    const auto running = runningApplications();
    return std::none_of(running.begin(), running.end(),
                        [&](const RunningApplication& app) { return app.pid == application.pid; });
}

bool X11Workspace::isActive(const RunningApplication& application)
{
    const auto front = frontmostApplication();
    return front && front->pid == application.pid;
}

std::optional<quint32> X11Workspace::windowToActivate(qint64 pid)
{
    const auto clients = m_x.words(m_root, "_NET_CLIENT_LIST", XCB_ATOM_WINDOW);
    // The window last active for this pid is preferred, so activating returns to where the user
    // was. It must still be in the client list, since it may have been closed since.
    const auto remembered = m_lastWindowOfPid.constFind(pid);
    if (remembered != m_lastWindowOfPid.constEnd() && clients.contains(*remembered))
        return *remembered;
    for (uint32_t window : clients) {
        // An empty optional never equals a number, so windows without a pid are passed over.
        if (m_x.word(window, "_NET_WM_PID", XCB_ATOM_CARDINAL) == uint32_t(pid))
            return window;
    }
    return std::nullopt;
}

void X11Workspace::activate(qint64 pid)
{
    if (!m_x.connection())
        return;
    const auto window = windowToActivate(pid);
    if (!window)
        return;
    // A window manager announces itself through this property; without one nobody would answer the
    // request, so the window is raised and focused directly.
    const bool windowManagerRuns = m_x.word(m_root, "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW).has_value();
    if (windowManagerRuns) {
        // Source indication 2 (a pager) asks the window manager to obey rather than to judge focus stealing.
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = *window;
        event.type = m_x.atom("_NET_ACTIVE_WINDOW");
        event.data.data32[0] = 2;
        event.data.data32[1] = XCB_CURRENT_TIME;
        // The request goes to the root window with the substructure masks, because that is where a
        // window manager listens for it.
        xcb_send_event(m_x.connection(), 0, m_root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&event));
    } else {
        const uint32_t above = XCB_STACK_MODE_ABOVE;
        xcb_configure_window(m_x.connection(), *window, XCB_CONFIG_WINDOW_STACK_MODE, &above);
        xcb_set_input_focus(m_x.connection(), XCB_INPUT_FOCUS_POINTER_ROOT, *window, XCB_CURRENT_TIME);
    }
    // Requests wait in a buffer on this side; flushing sends them now instead of with some later
    // call.
    xcb_flush(m_x.connection());
}

std::optional<QString> X11Workspace::ownBundleIdentifier()
{
    // Qt names the class of this program's windows after the application name.
    const QString name = QCoreApplication::applicationName();
    return name.isEmpty() ? std::nullopt : std::optional<QString>(name);
}

void X11Workspace::addActivationObserver(ActivationObserver observer)
{
    m_observers.push_back(std::move(observer));
    watchRootWindow();
}

void X11Workspace::watchRootWindow()
{
    // The watch is set up once, however many observers are added.
    if (m_watching || !m_x.connection())
        return;
    m_watching = true;
    // Qt selects events on the root window itself: add ours to its mask, never replace it.
    auto cookie = xcb_get_window_attributes(m_x.connection(), m_root);
    // The reply is allocated by xcb and is freed below once the mask is read; freeing a null reply
    // does nothing.
    xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(m_x.connection(), cookie, nullptr);
    const uint32_t mask = (attributes ? attributes->your_event_mask : 0) | XCB_EVENT_MASK_PROPERTY_CHANGE;
    free(attributes);
    xcb_change_window_attributes(m_x.connection(), m_root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(m_x.connection());
    QCoreApplication::instance()->installNativeEventFilter(this);
    // Taking the current front as the starting point keeps it from being announced as a change at
    // the next event.
    if (const auto front = frontmostApplication())
        m_lastActivePid = front->pid;
}

bool X11Workspace::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks events sent by another client; masking it off leaves the plain event type.
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
        return false;
    const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event);
    if (change->window == m_root && change->atom == m_x.atom("_NET_ACTIVE_WINDOW"))
        activeWindowChanged();
    // False lets Qt go on to handle the event as well.
    return false;
}

void X11Workspace::activeWindowChanged()
{
    const auto active = m_x.word(m_root, "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW);
    // Window managers set 0 for a moment while focus passes between windows.
    if (!active || *active == 0)
        return;
    const auto app = applicationOf(*active);
    if (!app)
        return;
    // Recorded before the pid check, so that moving between two windows of one application updates
    // the window to return to, although the observers hear nothing.
    m_lastWindowOfPid.insert(app->pid, *active);
    if (app->pid == m_lastActivePid)
        return;
    m_lastActivePid = app->pid;
    for (const auto& observer : m_observers)
        observer(*app);
}

bool X11Workspace::openUrl(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

bool X11Workspace::openSystemSettings()
{
    static const char* const settingsPrograms[] = {"gnome-control-center", "systemsettings", "xfce4-settings-manager",
                                                   "cinnamon-settings", "mate-control-center", "lxqt-config"};
    // Tried in order until one is both found and started; a program that fails to start gives way
    // to the next.
    for (const char* program : settingsPrograms) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(program));
        if (!path.isEmpty() && QProcess::startDetached(path, {}))
            return true;
    }
    return false;
}
