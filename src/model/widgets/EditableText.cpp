#include "model/widgets/EditableText.h"

#include "model/text/VisibleText.h"
#include "model/widgets/CaptionLabel.h"

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QSignalBlocker>

namespace EditableText {

namespace {

template <typename Field, typename Setter>
void load(Field* field, const QString& text, Setter setText)
{
    const QSignalBlocker quiet(field);
    if (isEditable(text)) {
        setText(text);
        return;
    }
    setText(VisibleText::of(text));
    field->setReadOnly(true);
}

} // namespace

bool isEditable(const QString& text)
{
    return text.size() <= longest;
}

void fill(QLineEdit* field, const QString& text)
{
    load(field, text, [field](const QString& shown) { field->setText(shown); });
    // A line edit shows the end of what it was given.
    if (!isEditable(text))
        field->setCursorPosition(0);
}

void fill(QPlainTextEdit* field, const QString& text)
{
    load(field, text, [field](const QString& shown) { field->setPlainText(shown); });
}

QLabel* tooLongNote(const QString& text, QWidget* parent)
{
    if (isEditable(text))
        return nullptr;
    const QLocale locale;
    return captionLabel(QStringLiteral("This text has %1 characters, more than the %2 that can be edited here. It is "
                                       "shown shortened and kept whole.")
                            .arg(locale.toString(text.size()), locale.toString(longest)),
                        parent);
}

} // namespace EditableText
