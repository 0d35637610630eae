#pragma once

#include <QString>

class QAction;
class QMenu;

class QColor;
class QIcon;

// One of the program's symbol images, tinted like the menu's text unless a tint is given.
QIcon menuSymbol(const QMenu* menu, const QString& symbolName, const QColor& tint = QColor());
// Adds an item whose title comes with one of the program's symbol images, tinted like the
// menu's text.
QAction* addMenuLabel(QMenu* menu, const QString& title, const QString& symbolName);
