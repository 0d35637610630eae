#pragma once

#include <QString>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

// A field edits a text of at most `longest` characters: a line edit cuts what goes past its own
// maximum, and laying out megabytes would hold any field for seconds. A longer text, which a file
// may hold, is shown by its visible prefix (VisibleText), read-only, with a note under the field
// saying so; the caller keeps the whole text and never saves the shown one back.
namespace EditableText {

inline constexpr qsizetype longest = 32767;

bool isEditable(const QString& text);
// Loads the text into a new field without a change signal: the text itself, or for one too long
// to edit its visible prefix, and the field turns read-only, shown from its beginning.
void fill(QLineEdit* field, const QString& text);
void fill(QPlainTextEdit* field, const QString& text);
// For a text too long to edit, the note to put under its field; none for any other.
QLabel* tooLongNote(const QString& text, QWidget* parent = nullptr);

} // namespace EditableText
