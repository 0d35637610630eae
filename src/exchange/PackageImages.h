#pragma once

#include "model/document/PanelDefinition.h"

#include <QMap>
#include <QString>

// Points a package's panel at the copies of its pictures. The map goes from "images/" + the
// path of an entry inside that folder, exactly as "panel.json" writes it, to the copy's full path.
namespace PackageImages {

using PathMap = QMap<QString, QString>;

PanelDefinition repointPackageImages(const PanelDefinition& panel, const PathMap& paths);
PanelItem repointItemImages(const PanelItem& item, const PathMap& paths);

} // namespace PackageImages
