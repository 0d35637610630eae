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
// thread only where it says so; the rest may run on any thread.
namespace TemplatesFolder {

// The largest template file read: room for a panel with its pictures embedded, as an exported
// panel file has them.
constexpr qint64 maximumFileBytes = 100LL * 1024 * 1024;

// A template file's panel, or why there is none.
struct PanelFile {
    std::optional<PanelDefinition> panel;
    // Empty when the panel was read; else a sentence naming the file.
    QString failure;
    // Whether the file was never read: not a regular file (a FIFO, a device, a folder or a
    // link to one), larger than maximumFileBytes, missing or unreadable.
    bool refused = false;
};

// None when the platform reports no Application Support folder. Created with its parents on
// every call; a failure to create it shows later, when it is read or written. The run's first
// call for a folder also removes what template saves killed in earlier runs left there, before
// any caller reads or writes it.
std::optional<QString> templatesDirectory();

// The title's start that the folder has room for (FileNameStart) with each of : / \ ? % * | " < >
// and each control character replaced by "-", then ".vtp" (" <number>.vtp" for a number above
// 1); nothing trimmed. With no "/" or "\" left the name cannot leave the folder, and with no
// U+0000 nothing cuts it short of its ".vtp".
QString templateFileName(const QString& title, int number = 1);

// The panel in the file at `path`, read only when it is a regular file within the limit, so
// that neither a FIFO nor an endless device can hold the caller up.
PanelFile readPanelFile(const QString& path);

// Writes the panel compact and as it is (images not embedded) under `fileName`, replacing a file
// of that name, and says so through TemplatesFolderWrites. The failure's description, or none
// when written.
std::optional<QString> saveTemplate(const PanelDefinition& panel, const QString& fileName);
// The same under the name templateFileName gives the panel's title.
std::optional<QString> saveTemplate(const PanelDefinition& panel);

// The panels of the folder's ".vtp" files (extension case-sensitive), in the order the file
// system lists them; files that cannot be read or decoded are left out, and a refused one is
// named on standard error.
QList<PanelDefinition> loadTemplatePanels();

// Opens the folder in the desktop's file manager; nothing when there is no folder. Main thread.
void revealTemplatesFolder(Workspace& workspace);

// One template per button of the panel, in button order, each with a fresh id.
QList<ButtonTemplate> templatesOfPanel(const PanelDefinition& panel);

// Panel title → its templates; a later panel replaces an earlier one of the same title.
QMap<QString, QList<ButtonTemplate>> templatesByCategory();

} // namespace TemplatesFolder
