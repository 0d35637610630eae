#pragma once

// How a change of the selected buttons is recorded: whether it takes an undo step first, and
// whether in edit mode the whole working copy is put into the selected panel at once (not
// normalised, not saved), so that everything reading the panels shows it before the commit.
struct BatchEditOptions {
    bool registerUndo = false;
    bool mirrorToPanel = false;
};
