#pragma once

#include "model/document/PanelButton.h"

#include <QString>
#include <QUuid>

#include <optional>

class PanelsStore;

// The button the Output / Action section shows: the working button whose id the selection
// yields first; none when nothing is selected or that id names no working button. With
// several selected the section edits none of them, so which one comes first does not matter.
std::optional<PanelButton> firstSelectedButton(const PanelsStore& store);

// Its output and its picture's path; empty text for none and without a first selected button.
QString firstSelectedOutput(const PanelsStore& store);
QString firstSelectedImagePath(const PanelsStore& store);

// The button a text field of the section may load from and write to: the one selected button,
// none when no button or several are selected.
std::optional<QUuid> soleSelectedButtonID(const PanelsStore& store);
