#pragma once

#include "model/document/ButtonTemplate.h"
#include "model/document/PanelDefinition.h"

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

class Workspace;

// The folder of template panels ("Templates" in the Vantrel folder): each ".vtp" file holds one
// panel whose title names a category and whose buttons are that category's templates. Main
// thread only; every file operation is synchronous.
namespace TemplatesFolder {

// None when the platform reports no Application Support folder. Created with its parents on
// every call; a failure to create it shows later, when it is read or written.
std::optional<QString> templatesDirectory();

// The title with each of : / \ ? % * | " < > replaced by "-", then ".vtp"; nothing trimmed.
// With no "/" or "\" left the name cannot leave the folder.
QString templateFileName(const QString& title);

// Writes the panel compact and as it is (images not embedded), replacing a file of the same
// name. The failure's description, or none when written.
std::optional<QString> saveTemplate(const PanelDefinition& panel);

// The panels of the folder's ".vtp" files (extension case-sensitive), in the order the file
// system lists them; files that cannot be read or decoded are left out.
QList<PanelDefinition> loadTemplatePanels();

// Opens the folder in the desktop's file manager; nothing when there is no folder.
void revealTemplatesFolder(Workspace& workspace);

// One template per button of the panel, in button order, each with a fresh id.
QList<ButtonTemplate> templatesOfPanel(const PanelDefinition& panel);

// Panel title → its templates; a later panel replaces an earlier one of the same title.
QMap<QString, QList<ButtonTemplate>> templatesByCategory();

} // namespace TemplatesFolder
