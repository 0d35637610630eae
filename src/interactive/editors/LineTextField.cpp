#include "interactive/editors/LineTextField.h"

#include "model/widgets/TooLongToEdit.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

LineTextField::LineTextField(QWidget* parent)
    : QWidget(parent), m_edit(new QLineEdit(this)), m_note(TooLongToEdit::note(this))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(m_edit);
    column->addWidget(m_note);
    setFocusProxy(m_edit);
}

LineTextField::LineTextField(const QString& text, QWidget* parent) : LineTextField(parent)
{
    setText(text);
}

void LineTextField::setText(const QString& text)
{
    m_refused = text.size() > TooLongToEdit::lineLimit;
    m_edit->setReadOnly(m_refused);
    if (m_refused)
        TooLongToEdit::show(m_note, text.size());
    else
        m_note->hide();
    const QString shown = m_refused ? VisibleText::of(text) : text;
    if (m_edit->text() == shown)
        return;
    const QSignalBlocker quiet(m_edit);
    m_edit->setText(shown);
    if (m_refused)
        m_edit->home(false);
}
