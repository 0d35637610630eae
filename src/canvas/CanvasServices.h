#pragma once

#include <QString>

#include <functional>

class Clock;
class InputPermissions;
class PanelsStore;
class SettingsManager;
class Workspace;

// What the canvas works with besides itself. The program's own services by default; tests
// hand in a sandboxed store and settings, a manual clock, recording doubles and their own
// insertion and beep.
struct CanvasServices {
    PanelsStore& store;
    SettingsManager& settings;
    // The click guard and the delay of the permission alert.
    Clock& clock;
    InputPermissions& permissions;
    // Opens the desktop's settings from the permission alert.
    Workspace& workspace;
    // Hands a button's text to the insertion engine.
    std::function<void(const QString&)> insert;
    std::function<void()> beep;

    static CanvasServices program(PanelsStore& store);
};
