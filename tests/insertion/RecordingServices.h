#pragma once

#include "insertion/InsertionServices.h"

class InputPermissions;
class KeyboardEvents;
class Pasteboard;
class Workspace;

// The insertion engine's services made of a test's doubles, clock, settings and toasts; the
// injection thread's waits pass at once, and the user and host names are fixed ones.
InsertionServices recordingServices(Workspace& workspace, KeyboardEvents& keyboard, InputPermissions& permissions,
                                    Pasteboard& pasteboard, Clock& clock, SettingsManager& settings,
                                    ToastManager& toasts);
