#pragma once

#include "model/document/JsonArrayElements.h"
#include "model/document/JsonResult.h"
#include "model/document/JsonWriter.h"
#include "model/document/PanelDefinition.h"

#include <QByteArray>
#include <QList>

#include <functional>
#include <optional>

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
// Gives the bytes of a text from `begin` to `end`, or none when they cannot be had; asked from
// several threads at once.
using TextRanges = std::function<std::optional<QByteArray>(qsizetype begin, qsizetype end)>;
// How many bytes of the text decodeElements() asks for at a time unless told otherwise.
constexpr qsizetype batchBytes = 64 * 1024;
// Told that the bytes from `begin` to `end`, as TextRanges gave them, are read and not asked for
// again; told from several threads at once.
using TextRead = std::function<void(qsizetype begin, qsizetype end)>;
// The elements that JsonArrayElements::scan() found in a text that is one whole array, decoded as
// decode() decodes them, with their text asked of `text` a batch of about `batchBytes` at a
// time, so that the whole text need not be held meanwhile (small batches come from the heap's
// own pool and are used again; larger ones would be mapped and unmapped one by one). The panels
// decode() gives when every element parses and decodes; otherwise none, and decode() of the
// whole text gives the error. `read`, when given, hears of each batch once it is decoded.
std::optional<QList<PanelDefinition>> decodeElements(const QList<JsonArrayElements::Range>& elements,
                                                     const TextRanges& text, qsizetype batchBytes = PanelListCodec::batchBytes,
                                                     const TextRead& read = {});
// Members in their written order; compact unless the style says otherwise.
JsonResult<QByteArray> encode(const QList<PanelDefinition>& panels, JsonWriter::Style style = {});

} // namespace PanelListCodec
