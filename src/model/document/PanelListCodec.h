#pragma once

#include "model/document/JsonResult.h"
#include "model/document/JsonWriter.h"
#include "model/document/PanelDefinition.h"

#include <QByteArray>
#include <QList>

// A list of panels as one JSON array, the form of the panels file and of an export of all
// panels. The list reads as a whole or not at all: one panel that fails fails the list, and
// the error's path starts at "panels", as in "panels[3].buttons[0].x: expected a number".
namespace PanelListCodec {

JsonResult<QList<PanelDefinition>> decode(const QByteArray& bytes);
// Members in their written order; compact unless the style says otherwise.
JsonResult<QByteArray> encode(const QList<PanelDefinition>& panels, JsonWriter::Style style = {});

} // namespace PanelListCodec
