#pragma once

#include <QString>

#include <optional>

// One running application as the desktop shows it: a process with at least one managed window.
struct RunningApplication {
    qint64 pid = 0;
    // The class part of WM_CLASS; absent when the window has none.
    std::optional<QString> bundleIdentifier;
    QString localizedName;
    // A managed normal top-level window that does not skip the taskbar.
    bool regular = false;
    // Its window is a terminal emulator's (by WM_CLASS), where Ctrl+V does not paste.
    bool terminal = false;

    bool operator==(const RunningApplication&) const = default;
};
