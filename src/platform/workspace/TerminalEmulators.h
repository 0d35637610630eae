#pragma once

#include <QString>

// The terminal emulators of X11 desktops, known by the WM_CLASS of their windows. Ctrl+V does not
// paste in them (xterm hands the program a control byte instead), and Ctrl+Z stops the program
// running in them.
class TerminalEmulators {
public:
    // Whether either part of a window's WM_CLASS, the instance or the class, names one; case
    // does not count.
    static bool contains(const QString& instance, const QString& windowClass);
};
