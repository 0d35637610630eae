/*
 * Turns a file into panels ready to be added. Each path reads the bytes, decodes the panels,
 * settles their ids and then writes their pictures, in that order, because the picture folder is
 * named by the panel's id. The caller's ImportedPanelIDs carries the taken ids from panel to
 * panel. Failures come back as a DecodedImport with a description, before any id is taken.
 */
#include "exchange/ImportReader.h"

#include "exchange/EmbeddedData.h"
#include "exchange/ImageLocalizer.h"
#include "exchange/ImportFiles.h"
#include "exchange/ImportedPanelIDs.h"
#include "exchange/PanelFileDecoder.h"
#include "exchange/PanelImporter.h"
#include "model/document/JsonNode.h"
#include "model/document/JsonText.h"
#include "model/document/PanelListCodec.h"

#include <QFileInfo>
#include <QUuid>

namespace ImportReader {

namespace {

void keepIDAndLocalize(PanelDefinition& panel, ImportedPanelIDs& ids)
{
    // Embedded data must be looked for before localizing, which removes it; the answer decides
    // whether the id also claims a folder.
    panel.id = ids.unique(panel.id, EmbeddedData::any(panel));
    ImageLocalizer::localizeImages(panel);
}

void freshIDsAndLocalize(PanelDefinition& panel, ImportedPanelIDs& ids)
{
    panel.id = ids.fresh(EmbeddedData::any(panel));
    // Buttons get their ids before the pictures are written, as a button's fallback file name
    // contains its id.
    for (PanelButton& button : panel.buttons)
        button.id = QUuid::createUuid();
    ImageLocalizer::localizeImages(panel);
}

DecodedImport readSingle(const QByteArray& bytes, const QString& fallbackTitle, ImportedPanelIDs& ids)
{
    std::optional<PanelDefinition> panel = PanelFileDecoder::decodeSingle(bytes, fallbackTitle);
    if (!panel)
        return DecodedImport::failed(PanelImporter::unrecognizedFormat);
    keepIDAndLocalize(*panel, ids);
    DecodedImport read;
    read.panels = {std::move(*panel)};
    return read;
}

} // namespace

DecodedImport readChosenFile(const QString& path, ImportedPanelIDs& ids)
{
    QString error;
    const std::optional<QByteArray> bytes = ImportFiles::read(path, ImportFiles::maximumFileSize, &error);
    if (!bytes)
        return DecodedImport::failed(error);
    // The first bracket settles the shape: an array that does not decode is refused, not tried
    // again as one panel.
    if (PanelFileDecoder::beginsWithBracket(*bytes))
        return readArray(*bytes, ids);
    // The file's name without its last suffix serves as title if needed: "Tools.v2.json" gives
    // "Tools.v2".
    return readSingle(*bytes, QFileInfo(path).completeBaseName(), ids);
}

DecodedImport readArray(const QByteArray& bytes, ImportedPanelIDs& ids)
{
    std::optional<QList<PanelDefinition>> panels = PanelFileDecoder::decodeArray(bytes);
    if (!panels)
        return DecodedImport::failed(PanelImporter::unrecognizedFormat);
    // Ids are settled in file order, so of two panels with the same free id the first keeps it and
    // the second gets a suffix.
    for (PanelDefinition& panel : *panels)
        keepIDAndLocalize(panel, ids);
    DecodedImport read;
    read.shape = DecodedImport::Shape::array;
    read.panels = std::move(*panels);
    return read;
}

DecodedImport readDroppedFile(const QString& path, ImportedPanelIDs& ids)
{
    QString error;
    const std::optional<QByteArray> bytes = ImportFiles::read(path, ImportFiles::maximumFileSize, &error);
    if (!bytes)
        return DecodedImport::failed(error);
    DecodedImport read;
    JsonResult<QList<PanelDefinition>> array = PanelListCodec::decode(*bytes);
    // An empty array counts as no match and goes on to the single-panel reading.
    if (array.ok() && !array.value().isEmpty()) {
        read.shape = DecodedImport::Shape::array;
        read.panels = std::move(array).value();
    } else {
        const JsonResult<QJsonValue> parsed = JsonText::parse(*bytes);
        if (!parsed.ok())
            return DecodedImport::failed(parsed.error().description());
        JsonResult<PanelDefinition> panel = PanelDefinition::fromJson(parsed.value());
        // When both readings fail, the description is that of the single panel; the array's error
        // is dropped.
        if (!panel.ok())
            return DecodedImport::failed(panel.error().description());
        read.panels = {std::move(panel).value()};
    }
    // Reached only after decoding has succeeded as a whole, so a refused file takes no ids and
    // writes no pictures.
    for (PanelDefinition& panel : read.panels)
        freshIDsAndLocalize(panel, ids);
    return read;
}

} // namespace ImportReader
