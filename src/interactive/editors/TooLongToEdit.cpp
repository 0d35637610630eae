#include "interactive/editors/TooLongToEdit.h"

#include "model/widgets/CaptionLabel.h"

#include <QLabel>
#include <QLocale>

namespace TooLongToEdit {

QLabel* note(QWidget* parent)
{
    QLabel* made = captionLabel(QString(), parent);
    made->setTextFormat(Qt::PlainText);
    made->hide();
    return made;
}

void show(QLabel* note, qsizetype length)
{
    note->setText(message(length));
    note->show();
}

QString message(qsizetype length)
{
    return QStringLiteral("This text is %1 characters long, too long to edit here.")
        .arg(QLocale(QLocale::English).toString(qint64(length)));
}

} // namespace TooLongToEdit
