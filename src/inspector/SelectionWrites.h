#pragma once

#include <QString>

#include <optional>

class PanelsStore;

// How the section's choosers and its link field change every selected button: a picture
// change is an undo step of its own and shows in the panel at once; an output change takes no
// undo step and reaches the panel with the store's deferred commit. An empty output is stored
// as none.
namespace SelectionWrites {

void setImagePath(PanelsStore& store, const std::optional<QString>& path);
void setOutput(PanelsStore& store, const std::optional<QString>& output);

// "{{image:<path>}}", the output that pastes the picture.
QString imageOutput(const QString& path);

} // namespace SelectionWrites
