#include "X11Session.h"

#include "WaitUntil.h"

#include <QDir>
#include <QFile>
#include <QThread>

#include <csignal>

namespace {

const char openboxConfig[] = R"(<?xml version="1.0"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <focus><focusNew>no</focusNew><followMouse>no</followMouse></focus>
</openbox_config>
)";

} // namespace

QByteArray X11Session::Terminal::received() const
{
    QFile file(outputPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

X11Session::X11Session()
{
    QDir(m_dir.path()).mkpath(QStringLiteral("home"));
    m_ready = startServer() && startWindowManager();
}

X11Session::~X11Session()
{
    // Clients first, the server last, so nothing is left waiting on a display that is gone.
    for (auto it = m_processes.rbegin(); it != m_processes.rend(); ++it)
        stop(**it);
}

void X11Session::stop(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(3000)) {
        process.kill();
        process.waitForFinished(3000);
    }
}

QProcessEnvironment X11Session::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QString home = m_dir.filePath(QStringLiteral("home"));
    env.insert(QStringLiteral("DISPLAY"), m_display);
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("XAUTHORITY"));
    return env;
}

bool X11Session::startServer()
{
    // -displayfd: the server takes the first free display number and writes it to its output.
    QProcess& server = start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                                      QStringLiteral("-screen"), QStringLiteral("0"),
                                                      QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                                                      QStringLiteral("tcp")});
    if (!waitUntil([&] { return server.canReadLine() || server.state() == QProcess::NotRunning; }, 15000)
        || !server.canReadLine()) {
        m_failure = QStringLiteral("Xvfb gave no display: ") + QString::fromLocal8Bit(server.readAllStandardError());
        return false;
    }
    m_display = QLatin1Char(':') + QString::fromLatin1(server.readLine().trimmed());
    return true;
}

bool X11Session::startWindowManager()
{
    const QString config = m_dir.filePath(QStringLiteral("openbox.xml"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly) || file.write(openboxConfig) < 0)
        return false;
    file.close();
    // Under a heavy load openbox can give up on a server that has only just come up; it is
    // then started again until the session's time is up.
    QProcess* manager = &start(QStringLiteral("openbox"), {QStringLiteral("--config-file"), config});
    QByteArray said;
    QByteArray lastAnswer;
    const bool running = waitUntil(
        [&] {
            QThread::msleep(20);
            if (manager->state() == QProcess::NotRunning) {
                said = manager->readAllStandardError() + manager->readAllStandardOutput();
                manager = &start(QStringLiteral("openbox"), {QStringLiteral("--config-file"), config});
            }
            lastAnswer = run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
            return lastAnswer.contains("window id");
        },
        15000);
    if (!running) {
        m_failure = QStringLiteral("openbox did not take over %1; it said: %2; xprop said: %3")
                        .arg(m_display, QString::fromLocal8Bit(said), QString::fromLocal8Bit(lastAnswer));
    }
    return running;
}

QProcess& X11Session::start(const QString& program, const QStringList& arguments)
{
    return start(program, arguments, environment());
}

QProcess& X11Session::start(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment)
{
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(environment);
    process->start(program, arguments);
    process->waitForStarted(5000);
    m_processes.push_back(std::move(process));
    return *m_processes.back();
}

QByteArray X11Session::run(const QString& program, const QStringList& arguments, const QByteArray& input)
{
    QProcess process;
    process.setProcessEnvironment(environment());
    process.start(program, arguments);
    process.waitForStarted(5000);
    if (!input.isEmpty())
        process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(15000);
    return process.readAllStandardOutput();
}

X11Session::Terminal X11Session::startTerminal(const QString& name)
{
    return startShellIn(name, QStringLiteral("xterm"),
                        {QStringLiteral("-u8"), QStringLiteral("-title"), name, QStringLiteral("-e")});
}

X11Session::Terminal X11Session::startKitty(const QString& name)
{
    // No configuration of the user's, and X11 even where a Wayland display would be offered.
    return startShellIn(name, QStringLiteral("kitty"),
                        {QStringLiteral("--config"), QStringLiteral("NONE"), QStringLiteral("-o"),
                         QStringLiteral("linux_display_server=x11"), QStringLiteral("--title"), name});
}

X11Session::Terminal X11Session::startShellIn(const QString& name, const QString& program, const QStringList& options)
{
    Terminal terminal;
    terminal.outputPath = m_dir.filePath(name + QStringLiteral(".out"));
    const QString ready = m_dir.filePath(name + QStringLiteral(".ready"));
    QFile(terminal.outputPath).open(QIODevice::WriteOnly);
    // Raw enough that every byte reaches the file at once, with Return still turned into "\n".
    const QString shell = QStringLiteral("stty -echo -icanon -isig -iexten -ixon min 1; touch '%1'; exec cat >> '%2'")
                              .arg(ready, terminal.outputPath);
    QProcess& emulator = start(program, options + QStringList{QStringLiteral("sh"), QStringLiteral("-c"), shell});
    terminal.pid = emulator.processId();
    terminal.window = QString::fromLatin1(run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--sync"),
                                                                          QStringLiteral("--limit"), QStringLiteral("1"),
                                                                          QStringLiteral("--pid"), QString::number(terminal.pid)})
                                              .trimmed());
    waitUntil([&] { return QFile::exists(ready); }, 15000);
    return terminal;
}

void X11Session::activate(const QString& window)
{
    // On a loaded machine the window manager can drop an activation that comes right after the
    // window was mapped, so it is asked again until the window really is active.
    waitUntil(
        [&] {
            run(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), window});
            return activeWindow() == window;
        },
        5000);
}

QString X11Session::activeWindow()
{
    return QString::fromLatin1(run(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")}).trimmed());
}

QString X11Session::windowType(const QString& window)
{
    const QString line = QString::fromLatin1(run(QStringLiteral("xprop"), {QStringLiteral("-id"), window,
                                                                           QStringLiteral("_NET_WM_WINDOW_TYPE")}));
    return line.section(QStringLiteral("_NET_WM_WINDOW_TYPE_"), 1).section(QLatin1Char(','), 0, 0).trimmed();
}

QStringList X11Session::shownUnmanaged(const QString& windowClass, const QStringList& types)
{
    const QString owner = QStringLiteral("(\"%1\"").arg(windowClass);
    QStringList shown;
    const QString children = QString::fromLatin1(run(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-children")}));
    for (const QString& line : children.split(QLatin1Char('\n'))) {
        if (!line.contains(owner))
            continue;
        const QString window = line.trimmed().section(QLatin1Char(' '), 0, 0);
        if (types.contains(windowType(window)) && run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window}).contains("IsViewable"))
            shown << window;
    }
    return shown;
}
