#pragma once

#include <QString>

#include <optional>

// Copies image files the user picks into a folder the program owns, so a panel keeps its
// images when the picked files are moved or deleted.

// "Vantrel/PanelImages/Imported" in the Application Support folder (no fallback to Documents);
// computed, not created.
std::optional<QString> importedImagesDirectory();

// The path to store for a picked image: a copy in the imported-images folder named by eight
// hexadecimal digits, "-" and the file's name. A file already anywhere inside "PanelImages"
// keeps its path, and so does one that cannot be copied, is no regular file (a named pipe or a
// device is never opened) or is larger than maximumImageFileBytes; nothing is reported.
QString importImage(const QString& sourcePath);

// The file dialog's filter for picking an image: every format the program can read.
QString imageFileNameFilter();
