#include "model/widgets/TooLongToEdit.h"

#include "model/widgets/CaptionLabel.h"

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QSignalBlocker>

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
    return QStringLiteral("This text is %1 characters long, too long to edit here. It is kept whole.")
        .arg(QLocale(QLocale::English).toString(qint64(length)));
}

bool fill(QLineEdit* field, const QString& text)
{
    const QSignalBlocker quiet(field);
    const bool refused = text.size() > lineLimit;
    field->setText(refused ? VisibleText::of(text) : text);
    field->setReadOnly(refused);
    // A line edit shows the end of what it was given.
    if (refused)
        field->setCursorPosition(0);
    return refused;
}

bool fill(QPlainTextEdit* field, const QString& text)
{
    const QSignalBlocker quiet(field);
    const bool refused = text.size() > multilineLimit;
    field->setPlainText(refused ? VisibleText::of(text) : text);
    field->setReadOnly(refused);
    return refused;
}

} // namespace TooLongToEdit
