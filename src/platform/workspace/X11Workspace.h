#pragma once

#include "platform/workspace/Workspace.h"
#include "platform/x11/X11Properties.h"

#include <QAbstractNativeEventFilter>
#include <QHash>

#include <vector>

// The workspace of an X11 desktop, read through the window manager's EWMH properties on Qt's own
// X connection. Activations are seen as changes of _NET_ACTIVE_WINDOW on the root window.
class X11Workspace final : public Workspace, private QAbstractNativeEventFilter {
public:
    X11Workspace();
    ~X11Workspace() override;

    std::optional<RunningApplication> frontmostApplication() override;
    QList<RunningApplication> runningApplications() override;
    bool isTerminated(const RunningApplication& application) override;
    bool isActive(const RunningApplication& application) override;
    void activate(qint64 pid) override;
    std::optional<QString> ownBundleIdentifier() override;
    void addActivationObserver(ActivationObserver observer) override;
    bool openUrl(const QUrl& url) override;
    bool openSystemSettings() override;

private:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
    void activeWindowChanged();
    std::optional<RunningApplication> applicationOf(quint32 window);
    std::optional<quint32> windowToActivate(qint64 pid);
    void watchRootWindow();

    X11Properties m_x;
    uint32_t m_root = 0;
    std::vector<ActivationObserver> m_observers;
    bool m_watching = false;
    qint64 m_lastActivePid = 0;
    // The window of each application that was active last, so activation brings back that one.
    QHash<qint64, quint32> m_lastWindowOfPid;
};
