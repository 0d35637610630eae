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

// Each element of the array is parsed and decoded on its own, spread over the processor's
// cores, so no parsed form of the whole text is ever held; the result, and any error down to
// its byte offset, is the one decodeWhole() gives.
JsonResult<QList<PanelDefinition>> decode(const QByteArray& bytes);
// The whole text parsed at once, then decoded panel by panel: the reading decode() matches.
JsonResult<QList<PanelDefinition>> decodeWhole(const QByteArray& bytes);
// Members in their written order; compact unless the style says otherwise.
JsonResult<QByteArray> encode(const QList<PanelDefinition>& panels, JsonWriter::Style style = {});

} // namespace PanelListCodec
