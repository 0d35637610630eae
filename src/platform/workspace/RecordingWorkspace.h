#pragma once

#include "platform/workspace/Workspace.h"

#include <QSet>

// A workspace for tests: applications are set by hand, activations are announced by the test,
// and every activation and opened link is remembered.
class RecordingWorkspace final : public Workspace {
public:
    // An application as the desktop's workspace reports the window WM_CLASS names: its class as
    // identifier and name, a terminal when the terminal emulators' list holds either part.
    static RunningApplication application(qint64 pid, const QString& instance, const QString& windowClass,
                                          bool regular = true);

    std::optional<RunningApplication> frontmostApplication() override;
    QList<RunningApplication> runningApplications() override;
    bool isTerminated(const RunningApplication& application) override;
    bool isActive(const RunningApplication& application) override;
    void activate(qint64 pid) override;
    std::optional<QString> ownBundleIdentifier() override;
    void addActivationObserver(ActivationObserver observer) override;
    bool openUrl(const QUrl& url) override;
    bool openSystemSettings() override;

    void setRunningApplications(const QList<RunningApplication>& applications);
    void setFrontmostApplication(const std::optional<RunningApplication>& application);
    void setOwnBundleIdentifier(const std::optional<QString>& identifier);
    void terminate(qint64 pid);
    // Tells the observers, as the desktop does when an application comes to the front.
    void announceActivation(const RunningApplication& application);

    QList<qint64> activations() const { return m_activations; }
    QList<QUrl> openedUrls() const { return m_openedUrls; }
    int settingsOpenings() const { return m_settingsOpenings; }
    int observerCount() const { return int(m_observers.size()); }

private:
    QList<RunningApplication> m_running;
    std::optional<RunningApplication> m_frontmost;
    std::optional<QString> m_ownIdentifier = QStringLiteral("Vantrel");
    QSet<qint64> m_terminated;
    std::vector<ActivationObserver> m_observers;
    QList<qint64> m_activations;
    QList<QUrl> m_openedUrls;
    int m_settingsOpenings = 0;
};
