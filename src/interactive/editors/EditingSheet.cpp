#include "interactive/editors/EditingSheet.h"

#include <QKeyEvent>

EditingSheet::EditingSheet(QWidget* parent) : QDialog(parent)
{
    setWindowModality(Qt::WindowModal);
}

void EditingSheet::keyPressEvent(QKeyEvent* event)
{
    // QDialog would take Escape as Cancel and Return as its default button.
    if (event->matches(QKeySequence::Cancel) || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}
