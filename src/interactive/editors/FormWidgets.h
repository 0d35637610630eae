#pragma once

#include <QColor>
#include <QString>

class QBoxLayout;
class QFrame;
class QLabel;
class QToolButton;
class QVBoxLayout;
class QWidget;

// The small pieces the editing forms are put together from.
namespace FormWidgets {

QFrame* divider(QWidget* parent = nullptr);
// A borderless button showing only a symbol in `tint`, with a tooltip.
QToolButton* symbolButton(const QString& symbol, const QColor& tint, const QString& help, QWidget* parent = nullptr);
// A titled group of the form: the title above a rounded panel whose layout is returned.
QVBoxLayout* addSection(QBoxLayout* form, const QString& title);
// A vertical layout without margins on `owner`.
QVBoxLayout* stack(QWidget* owner, int spacing);
// Takes every widget and nested layout out of `layout` and deletes them.
void clear(QBoxLayout* layout);

} // namespace FormWidgets
