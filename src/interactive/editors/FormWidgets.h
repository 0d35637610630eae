#pragma once

#include <QColor>
#include <QString>

class QBoxLayout;
class QDialog;
class QSize;
class QFrame;
class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class QWidget;

// The small pieces the editing forms are put together from.
namespace FormWidgets {

QFrame* divider(QWidget* parent = nullptr);
// A borderless button showing only a symbol in `tint`, with a tooltip.
QToolButton* symbolButton(const QString& symbol, const QColor& tint, const QString& help, QWidget* parent = nullptr);
// The bar above a sheet's form: the title in the headline font, then "Cancel" and "Save". Neither
// button answers Return or any other key.
struct SheetHeader {
    QWidget* bar = nullptr;
    QPushButton* cancel = nullptr;
    QPushButton* save = nullptr;
};
// Lays `sheet` out as an editing sheet of a fixed `size`: the header bar, a divider
// and `form` below. Cancel closes the sheet without saving; the caller connects Save.
SheetHeader layOutSheet(QDialog* sheet, const QString& title, const QSize& size, QWidget* form);
// The column of a form's sections inside `content`.
QVBoxLayout* formColumn(QWidget* content);
// A titled group of the form: the title above a rounded panel whose layout is returned.
QVBoxLayout* addSection(QBoxLayout* form, const QString& title);
// A vertical layout without margins on `owner`.
QVBoxLayout* stack(QWidget* owner, int spacing);
// Takes every widget and nested layout out of `layout` and deletes them.
void clear(QBoxLayout* layout);

} // namespace FormWidgets
