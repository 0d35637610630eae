#pragma once

#include <QString>

// A tooltip shows its text as markup when the text looks like markup, so a title, description,
// path or file name such as "<b>Plan</b>" would lose its tags and its line breaks. Text that
// somebody wrote goes through here, and is shown exactly as written, up to its visible prefix
// (VisibleText).
namespace PlainToolTip {

QString of(const QString& text);

} // namespace PlainToolTip
