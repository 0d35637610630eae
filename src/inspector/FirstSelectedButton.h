#pragma once

#include "model/document/PanelButton.h"

#include <optional>

class PanelsStore;

// The button the inspector shows while buttons are selected: the working button whose id the
// selection yields first. With several selected it stands for all of them; there is none when
// nothing is selected or no working button has that id.
std::optional<PanelButton> firstSelectedButton(const PanelsStore& store);
