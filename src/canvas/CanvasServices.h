#pragma once

#include <QString>

#include <functional>

class Clock;
class InputPermissions;
class PanelsStore;
class SettingsManager;
class Workspace;

// What the canvas works with besides itself. The program hands in its own; tests hand in a
// sandboxed store and settings, a manual clock, recording doubles and their own insertion and
// beep.
struct CanvasServices {
    // The insertion engine with no explicit strategy (the speed setting decides), bringing the
    // target application back to the front.
    static void insertWithEngine(const QString& text);
    static void systemBeep();

    PanelsStore& store;
    SettingsManager& settings;
    // The click guard and the delay of the permission alert.
    Clock& clock;
    InputPermissions& permissions;
    // Opens the desktop's settings from the permission alert.
    Workspace& workspace;
    // Hands a button's text to the insertion engine.
    std::function<void(const QString&)> insert = insertWithEngine;
    std::function<void()> beep = systemBeep;
};
