#pragma once

#include <QString>

#include <optional>

// Where the images of imported panels live: "Vantrel/PanelImages/<panel id>" in the
// Application Support folder. Names taken from an imported file are used only while they
// stay plain names inside that folder, so a file can never make us write anywhere else.
namespace PanelImageFolders {

// "Vantrel/PanelImages" in the Application Support folder (no fallback); computed, not created.
std::optional<QString> panelImagesDirectory();

// The image folder of a panel id: none when the id is empty, holds a NUL or a line break, or
// has a path component that is empty, "." or ".." (which also refuses absolute ids). An id
// with inner slashes names nested folders inside "PanelImages".
std::optional<QString> folderForPanel(const QString& panelImages, const QString& panelID);

enum class NewFolder { made, taken, impossible };
// Makes the image folder of a panel id afresh, with any missing parents: made; taken when
// something is at that path already (another panel's pictures may be there); impossible when
// the id names no folder or the folder cannot be made.
NewFolder makeNewFolder(const QString& panelImages, const QString& panelID);

// A file name that stays inside its folder: not empty, not "." or "..", no "/", no NUL and
// no line break.
bool isPlainFileName(const QString& name);

} // namespace PanelImageFolders
