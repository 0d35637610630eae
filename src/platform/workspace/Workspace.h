#pragma once

#include "platform/workspace/RunningApplication.h"

#include <QList>
#include <QUrl>

#include <functional>
#include <optional>

// The desktop's applications: which one is in front, which are running, which became active,
// bringing one to the front, and opening files and links in their default applications.
// Used on the main thread only.
class Workspace {
public:
    using ActivationObserver = std::function<void(const RunningApplication&)>;

    virtual ~Workspace() = default;

    virtual std::optional<RunningApplication> frontmostApplication() = 0;
    // In the order the window manager lists their windows.
    virtual QList<RunningApplication> runningApplications() = 0;
    virtual bool isTerminated(const RunningApplication& application) = 0;
    virtual bool isActive(const RunningApplication& application) = 0;
    virtual void activate(qint64 pid) = 0;
    // This program's own identifier, as its windows carry it.
    virtual std::optional<QString> ownBundleIdentifier() = 0;
    // Called on the main thread each time another application becomes active; never removed.
    virtual void addActivationObserver(ActivationObserver observer) = 0;
    virtual bool openUrl(const QUrl& url) = 0;
    // Opens the desktop's own settings application; false when none is found.
    virtual bool openSystemSettings() = 0;

    // The desktop this program runs on.
    static Workspace& system();
};
