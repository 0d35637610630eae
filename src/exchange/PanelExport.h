#pragma once

#include "model/document/JsonResult.h"
#include "model/document/PanelDefinition.h"

#include <QByteArray>
#include <QString>

#include <optional>

// One panel written as a single-panel file that carries its pictures. Embedding works on a
// copy: an export never changes the store.
namespace PanelExport {

// A copy with every picture the panel refers to embedded: the file's bytes as Base64 in the
// data field, the file's name alone in the path field. A path that names no picture (no path,
// a relative path, a folder, a missing file, a file that does not decode as an image) is left
// as it is. The files are read on a thread of their own (embedImages() there) while the main
// thread goes on turning.
PanelDefinition panelForExport(const PanelDefinition& panel);
PanelDefinition embedImages(const PanelDefinition& panel);
PanelItem embedItemImages(const PanelItem& item);

// The file's text: pretty-printed, the members of every object in ascending key order,
// "/" never escaped. Fails only for a number that has no JSON form.
JsonResult<QByteArray> fileText(const PanelDefinition& panel);

} // namespace PanelExport
