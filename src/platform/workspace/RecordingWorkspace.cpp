/*
 * Answers the workspace queries from members that the test fills, without touching a desktop.
 * Requests are only logged: activate() notes the pid but neither changes the frontmost application
 * nor calls observers. To play a real switch, the test calls announceActivation(), which does
 * both.
 */
#include "platform/workspace/RecordingWorkspace.h"

#include "platform/workspace/TerminalEmulators.h"

RunningApplication RecordingWorkspace::application(qint64 pid, const QString& instance, const QString& windowClass,
                                                   bool regular)
{
    return RunningApplication{pid, windowClass, windowClass, regular, TerminalEmulators::contains(instance, windowClass)};
}

std::optional<RunningApplication> RecordingWorkspace::frontmostApplication()
{
    return m_frontmost;
}

QList<RunningApplication> RecordingWorkspace::runningApplications()
{
    return m_running;
}

bool RecordingWorkspace::isTerminated(const RunningApplication& application)
{
    // Only terminate() fills this set, so an application merely missing from the running list does
    // not count as terminated, and listing it again does not revive it.
    return m_terminated.contains(application.pid);
}

bool RecordingWorkspace::isActive(const RunningApplication& application)
{
    return m_frontmost && m_frontmost->pid == application.pid;
}

void RecordingWorkspace::activate(qint64 pid)
{
    m_activations << pid;
}

std::optional<QString> RecordingWorkspace::ownBundleIdentifier()
{
    return m_ownIdentifier;
}

void RecordingWorkspace::addActivationObserver(ActivationObserver observer)
{
    m_observers.push_back(std::move(observer));
}

bool RecordingWorkspace::openUrl(const QUrl& url)
{
    m_openedUrls << url;
    return true;
}

bool RecordingWorkspace::openSystemSettings()
{
    ++m_settingsOpenings;
    return true;
}

void RecordingWorkspace::setRunningApplications(const QList<RunningApplication>& applications)
{
    m_running = applications;
}

void RecordingWorkspace::setFrontmostApplication(const std::optional<RunningApplication>& application)
{
    m_frontmost = application;
}

void RecordingWorkspace::setOwnBundleIdentifier(const std::optional<QString>& identifier)
{
    m_ownIdentifier = identifier;
}

void RecordingWorkspace::terminate(qint64 pid)
{
    // The pid also leaves the running list and the front, so all queries agree; observers are not
    // told.
    m_terminated.insert(pid);
    m_running.removeIf([pid](const RunningApplication& app) { return app.pid == pid; });
    if (m_frontmost && m_frontmost->pid == pid)
        m_frontmost.reset();
}

void RecordingWorkspace::announceActivation(const RunningApplication& application)
{
    // The front is set first, so an observer asking frontmostApplication() or isActive() already
    // sees the new application.
    m_frontmost = application;
    for (const auto& observer : m_observers)
        observer(application);
}
