/*
 * Lays an invisible item over another to pick out context-menu clicks. A press accepted here
 * brings its release here too, and that release runs the action.
 */
#include "canvas/SecondaryClickCatcher.h"

#include <QGraphicsSceneMouseEvent>

SecondaryClickCatcher::SecondaryClickCatcher(std::function<void()> action, QGraphicsItem* parent)
    : QGraphicsItem(parent), m_action(std::move(action))
{
    // Qt skips painting for this item, yet still finds it under the pointer through its bounds.
    setFlag(ItemHasNoContents);
    setAcceptedMouseButtons(Qt::LeftButton | Qt::RightButton);
    setAcceptHoverEvents(false);
}

void SecondaryClickCatcher::setSize(const QSizeF& size)
{
    // Must come before the size changes, while boundingRect() still gives the old area.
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
    // Any other press falls through to the button beneath.
    event->setAccepted(m_click.begin(event));
}

void SecondaryClickCatcher::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    // end() is asked first so the click is cleared even when no action is set.
    if (m_click.end(event) && m_action)
        m_action();
}
