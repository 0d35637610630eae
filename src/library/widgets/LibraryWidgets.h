#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QFrame;
class QLabel;
class QScrollArea;
class QWidget;

// The small pieces the template library's windows are built of.
namespace LibraryWidgets {

// Plain text (never rich text: template texts come from files) in a font and colour.
QLabel* label(const QString& text, const QFont& font, const QColor& colour, QWidget* parent);
QLabel* symbol(const QString& name, int side, const QColor& tint, QWidget* parent);
// A one-point line in the separator colour.
QFrame* divider(QWidget* parent, Qt::Orientation orientation = Qt::Horizontal);
void fill(QWidget* widget, const QColor& colour);
// Resizes its content to its width and always shows the vertical scroll bar.
QScrollArea* scrollArea(QWidget* parent);
QFont monospaced(int pixelSize);

} // namespace LibraryWidgets
