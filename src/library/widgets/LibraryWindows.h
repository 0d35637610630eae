#pragma once

#include "model/document/ButtonTemplate.h"

#include <QString>

class PanelsStore;
class QWidget;
class Workspace;

// The two windows that add buttons to the panel being edited from outside it. Each use opens a
// new window, centred, with fresh state; closing it discards it. Main thread only.
namespace LibraryWindows {

// "Panel Builder", 800 x 600, kept above `owner` when given; its "+" goes through
// addTemplateButton.
QWidget* openPanelBuilder(PanelsStore& store, Workspace& workspace, QWidget* owner = nullptr);
// "Available Variables", 700 x 600, kept above `owner` when given; its "Add to Panel" goes
// through addVariableButton.
QWidget* openVariablesHelp(PanelsStore& store, QWidget* owner = nullptr);

// In edit mode the template's button, 60 x 30 whatever the template's size; otherwise the
// "Enable Edit Mode" alert and nothing added.
void addTemplateButton(PanelsStore& store, const ButtonTemplate& buttonTemplate);
// In edit mode a 100 x 40 button labelled with what the variable gives now; otherwise the alert.
void addVariableButton(PanelsStore& store, const QString& variable);

} // namespace LibraryWindows
