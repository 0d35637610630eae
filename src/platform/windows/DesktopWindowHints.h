#pragma once

class QWidget;
class QWindow;

// What the desktop is told about a window of ours beyond what Qt says itself.
class DesktopWindowHints {
public:
    // Asks the window manager to show the window on every virtual desktop. Takes effect when
    // the window is next mapped, so call it while the window is hidden (before each show: a
    // window manager forgets the request when the window is withdrawn). Does nothing off X11.
    static void joinAllDesktops(QWindow& window);
    // Keeps the top-level `window` stacked above `owner`'s window, which floats above everything
    // else: the window joins the owner's layer and, as its transient, is stacked above it. Call
    // it before the window is first shown; the two stay owned and destroyed apart.
    static void keepAbove(QWidget& window, QWidget& owner);
};
