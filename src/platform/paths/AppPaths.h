#pragma once

#include <QString>

#include <optional>

// The user's folders that the program keeps its files in. On this platform the
// "Application Support" folder is the XDG data folder and settings live in the XDG config folder.
namespace AppPaths {

// ~/.local/share (XDG_DATA_HOME), or none when the platform reports no such folder.
std::optional<QString> applicationSupportDirectory();
// ~/Documents, or none.
std::optional<QString> documentsDirectory();
// "Vantrel" in the Application Support folder, else in Documents; computed, not created.
std::optional<QString> vantrelDirectory();
// The Vantrel folder, or "Vantrel" in the home folder when the platform reports neither
// Application Support nor Documents; computed, not created.
QString vantrelDirectoryOrHome();
// "Vantrel" in the XDG config folder; computed, not created.
QString configDirectory();

} // namespace AppPaths
