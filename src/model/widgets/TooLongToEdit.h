#pragma once

#include "model/text/VisibleText.h"

#include <QString>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

// An editing field lays its text out again at every keystroke, so a text of megabytes from a
// file would hold the main thread for as long as the field shows it. A field refuses a text
// past its limit: it shows the start a view shows (VisibleText) read-only, with a note under it
// saying how long the text is, and never writes that start back. The text itself stays as the
// file has it.
namespace TooLongToEdit {

// A one-line field lays out its whole text at every keystroke; up to here, a line edit's own
// maximum, a keystroke takes some milliseconds.
inline constexpr qsizetype lineLimit = 32767;
// A multi-line editor lays out again only the paragraph a keystroke changes: a long letter or
// report stays editable, and up to here even a single paragraph does.
inline constexpr qsizetype multilineLimit = 131072;

// The note for under a field, hidden until show() gives it a length.
QLabel* note(QWidget* parent = nullptr);
// Shows the note for a refused text of `length` UTF-16 code units.
void show(QLabel* note, qsizetype length);
QString message(qsizetype length);

// Loads the text into the field without a change signal: the text itself, or for one past the
// field's limit its visible start, and the field turns read-only, shown from its beginning.
// True when the text was refused.
bool fill(QLineEdit* field, const QString& text);
bool fill(QPlainTextEdit* field, const QString& text);

} // namespace TooLongToEdit
