#pragma once

#include <QString>

#include <optional>

// The open dialogs of the Output / Action section: one file, never a folder, "Select" to
// accept. None when the dialog is cancelled.
namespace OpenPanels {

// An image file of any format the program reads, copied into the imported-images folder unless
// it lies there already (its own path when it cannot be copied).
std::optional<QString> chooseImage(const QString& title);
// Any file, by its own path; nothing is copied.
std::optional<QString> chooseFile(const QString& title);

} // namespace OpenPanels
