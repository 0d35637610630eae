#pragma once

#include "model/text/VisibleText.h"

#include <QString>
#include <QStringList>

class QWidget;

// Five megabytes of words in one text, as a title, label or finding in a file that a colleague
// or another program handed over may hold. It starts with `start`, so the texts of one test
// can be told apart.
QString hugeText(const QString& start = QStringLiteral("Huge"));

// The longest text that `widget` or a widget inside it lays out in one piece: a label's, a
// button's, a line field's or a spin box's text, or one paragraph of a text editor.
qsizetype longestLaidOutText(const QWidget& widget);
// The buttons inside `widget` that are shown but lie, in part or whole, past its right edge:
// a text laid out on one line can push the controls beside it out of sight.
QStringList buttonsPastTheRightEdge(const QWidget& widget);
// The most of a huge text a view lays out: the start VisibleText keeps, with a few characters
// of the view's own around it.
inline constexpr qsizetype mostLaidOutOfAText = VisibleText::limit + 16;
