#pragma once

#include <QString>

class QFont;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// Small pieces the inspector's sections are built from.
namespace InspectorWidgets {

// A push button with the symbol before the title, stretched so that the buttons of a row
// share it equally.
QPushButton* toolbarButton(const QString& title, const QString& symbol, QWidget* parent = nullptr);
// The same in red, for a button that removes something.
QPushButton* destructiveToolbarButton(const QString& title, const QString& symbol, QWidget* parent = nullptr);
// A thin horizontal rule in the separator colour.
QFrame* divider(QWidget* parent = nullptr);
// Plain text (never read as markup) in `font`, in the secondary colour when asked.
QLabel* label(const QString& text, const QFont& font, bool secondary = false, QWidget* parent = nullptr);
// The title at the start of a row, in a column of fixed width.
QLabel* rowTitle(const QString& text, int width, QWidget* parent = nullptr);

// Values are set only when they differ, so that a refresh does not move a caret, reset a
// scroll position or repaint for nothing; a field is set without telling its own listeners.
void setText(QLabel* label, const QString& text);
void setText(QLineEdit* field, const QString& text);

} // namespace InspectorWidgets
