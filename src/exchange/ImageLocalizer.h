#pragma once

#include "model/document/PanelDefinition.h"

#include <QString>

#include <optional>

// Writes the pictures a panel carries embedded as Base64 out as files in the panel's own
// image folder ("PanelImages/<panel id>"), points the records at them and removes the
// embedded text. Never fails: a picture that cannot be written loses its data, and a button
// or the reference image keeps its previous path while an image item or a graded response
// gets an empty one.
namespace ImageLocalizer {

// Runs once the panel's id is chosen and its folder made (ImportedPanelIDs). Without any
// embedded data, or without an Application Support folder, nothing is touched.
void localizeImages(PanelDefinition& panel);

// `folder` is none when the panel's id names no usable folder: every write then fails.
PanelItem localizeItemImages(const PanelItem& item, const std::optional<QString>& folder);

// Decodes `base64` strictly and writes it into `folder` under the last component of
// `storedPath`, else under `fallbackName`, replacing a file of that name. Gives the file's
// full path, or none on any failure.
std::optional<QString> writeEmbeddedImage(const QString& base64, const QString& storedPath,
                                          const QString& fallbackName, const std::optional<QString>& folder);

} // namespace ImageLocalizer
