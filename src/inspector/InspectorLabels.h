#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QLabel;
class QToolButton;
class QWidget;

// The small labels the inspector's sections are built from.
namespace InspectorLabels {

// Text in the secondary colour.
QLabel* secondary(const QString& text, const QFont& font, QWidget* parent = nullptr);
void useSecondaryColor(QLabel* label);
// A symbol image drawn for text of `pixelSize`, in `tint`, in a box `width` points wide.
QLabel* symbol(const QString& name, const QColor& tint, int pixelSize, int width, QWidget* parent = nullptr);
// A borderless button showing only a symbol in `tint`. It draws no style sheet: a list shows
// hundreds of them.
QToolButton* symbolButton(const QString& name, const QColor& tint, int size, QWidget* parent = nullptr);
// Shows `text`, or the start of it a view shows (a name from a file may be megabytes long), and
// only when that differs, so a label is not laid out again for nothing.
void setText(QLabel* label, const QString& text);

} // namespace InspectorLabels
