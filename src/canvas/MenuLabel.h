#pragma once

#include <QString>

class QAction;
class QMenu;

class QIcon;

// One of the program's symbol images, tinted like the menu's text.
QIcon menuSymbol(const QMenu* menu, const QString& symbolName);
// Adds an item whose title comes with one of the program's symbol images, tinted like the
// menu's text.
QAction* addMenuLabel(QMenu* menu, const QString& title, const QString& symbolName);
