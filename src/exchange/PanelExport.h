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
// data field, the file's name alone in the path field. A picture that cannot be read (no
// path, a relative path, a folder, a missing file) is left as it is.
PanelDefinition panelForExport(const PanelDefinition& panel);
PanelItem embedItemImages(const PanelItem& item);

// The file's text: pretty-printed, the members of every object in ascending key order,
// "/" never escaped. Fails only for a number that has no JSON form.
JsonResult<QByteArray> fileText(const PanelDefinition& panel);

} // namespace PanelExport
