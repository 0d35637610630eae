#pragma once

class QPushButton;
class QString;
class QWidget;

// A button that opens a chooser: a symbol before its text, in the 12-pixel system font, never
// answering Return.
QPushButton* chooserButton(const QString& symbol, const QString& text, QWidget* parent);
