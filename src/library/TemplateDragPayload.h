#pragma once

#include "library/ButtonSize.h"
#include "model/document/ButtonTemplate.h"

#include <QString>

#include <optional>

// The text a dragged template preview carries to the canvas: the template's compact JSON,
// "||", the width and "||" the height of the picked size, written "60.0" and "30.0". The
// canvas reads it with TemplateDropPayload, which splits at the last two separators, so a
// "||" inside the template's texts arrives whole. None when the template cannot be written.
std::optional<QString> templateDragPayload(const ButtonTemplate& buttonTemplate, ButtonSize size);
