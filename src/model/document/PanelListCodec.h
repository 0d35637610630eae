#pragma once

#include "model/document/JsonResult.h"
#include "model/document/JsonWriter.h"
#include "model/document/PanelDefinition.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QList>

// A list of panels as one JSON array, the form of the panels file and of an export of all
// panels. The list reads as a whole or not at all: one panel that fails fails the list, and
// the error's path starts at "panels", as in "panels[3].buttons[0].x: expected a number".
// Compact text keeps the members in their written order; indented text sorts them by key.
namespace PanelListCodec {

JsonResult<QList<PanelDefinition>> decode(const QByteArray& bytes);
JsonResult<QByteArray> encode(const QList<PanelDefinition>& panels, QJsonDocument::JsonFormat format);
// The list in the writer's own style, members in their written order.
JsonResult<QByteArray> encode(const QList<PanelDefinition>& panels, JsonWriter::Style style);

} // namespace PanelListCodec
