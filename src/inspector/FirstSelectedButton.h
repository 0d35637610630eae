#pragma once

#include "model/document/PanelButton.h"

#include <QString>
#include <QUuid>

#include <optional>

class PanelsStore;

// The button the inspector shows while buttons are selected: the working button whose id the
// selection yields first. With several selected it stands for all of them; there is none when
// nothing is selected or no working button has that id.
std::optional<PanelButton> firstSelectedButton(const PanelsStore& store);

// Its output and its picture's path; empty text for none and without a first selected button.
QString firstSelectedOutput(const PanelsStore& store);
QString firstSelectedImagePath(const PanelsStore& store);

// The button a text field of the section may load from and write to: the one selected button,
// none when no button or several are selected.
std::optional<QUuid> soleSelectedButtonID(const PanelsStore& store);
