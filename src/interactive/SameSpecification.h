#pragma once

#include "model/document/InteractivePanelSpec.h"

// Value equality of two sheet definitions in which a NaN threshold value matches a NaN at the
// same place. The document's own equality compares threshold values as numbers, so a
// sheet definition with a NaN threshold never equals its copy read back from a file (only a copy
// that still shares its lists with it).
bool isSameSpecification(const InteractivePanelSpec& a, const InteractivePanelSpec& b);
