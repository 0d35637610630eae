#include "canvas/SecondaryClickCatcher.h"

#include <QGraphicsSceneMouseEvent>

SecondaryClickCatcher::SecondaryClickCatcher(std::function<void()> action, QGraphicsItem* parent)
    : QGraphicsItem(parent), m_action(std::move(action))
{
    setFlag(ItemHasNoContents);
    setAcceptedMouseButtons(Qt::LeftButton | Qt::RightButton);
    setAcceptHoverEvents(false);
}

bool SecondaryClickCatcher::isSecondaryClick(const QGraphicsSceneMouseEvent* event)
{
    return event->button() == Qt::RightButton
           || (event->button() == Qt::LeftButton && event->modifiers().testFlag(Qt::MetaModifier));
}

void SecondaryClickCatcher::setSize(const QSizeF& size)
{
    prepareGeometryChange();
    m_size = size;
}

QRectF SecondaryClickCatcher::boundingRect() const
{
    return {QPointF(0, 0), m_size};
}

void SecondaryClickCatcher::paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) {}

void SecondaryClickCatcher::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (!isSecondaryClick(event)) {
        event->ignore();
        return;
    }
    event->accept();
    if (m_action)
        m_action();
}
