#include "inspector/LabelButton.h"

#include <QBoxLayout>
#include <QChildEvent>

LabelButton::LabelButton(QWidget* parent) : QPushButton(parent)
{
    setFlat(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(2);
    m_firstLine = new QHBoxLayout;
    m_firstLine->setSpacing(4);
    m_column->addLayout(m_firstLine);
}

QSize LabelButton::sizeHint() const
{
    return m_column->sizeHint();
}

QSize LabelButton::minimumSizeHint() const
{
    return m_column->minimumSize();
}

void LabelButton::childEvent(QChildEvent* event)
{
    if (event->added() && event->child()->isWidgetType())
        static_cast<QWidget*>(event->child())->setAttribute(Qt::WA_TransparentForMouseEvents);
    QPushButton::childEvent(event);
}
