#pragma once

#include "model/document/PanelDefinition.h"

#include <QString>

#include <functional>
#include <optional>

// Every field of a panel that can carry an embedded picture as Base64: the buttons', the
// reference image's, the image items' and the graded responses'.
namespace EmbeddedData {

void forEach(PanelDefinition& panel, const std::function<void(OptionalText& data)>& visit);

bool any(const PanelDefinition& panel);

} // namespace EmbeddedData
