#pragma once

class QWindow;

// What the desktop is told about a window of ours beyond what Qt says itself.
class DesktopWindowHints {
public:
    // Asks the window manager to show the window on every virtual desktop. Takes effect when
    // the window is next mapped, so call it while the window is hidden (before each show: a
    // window manager forgets the request when the window is withdrawn). Does nothing off X11.
    static void joinAllDesktops(QWindow& window);
};
