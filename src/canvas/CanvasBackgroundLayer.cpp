/*
 * Sorts the mouse input that reaches the empty canvas into taps, drags and secondary clicks, and
 * reports each through a callback. A press sets the state, movement may turn a tap into a drag,
 * and the release reads the flags and clears them.
 */
#include "canvas/CanvasBackgroundLayer.h"

#include <QGraphicsSceneMouseEvent>

#include <cmath>
#include <utility>

CanvasBackgroundLayer::CanvasBackgroundLayer(const QSizeF& size, QGraphicsItem* parent)
    : QGraphicsObject(parent), m_size(size)
{
    setFlag(ItemHasNoContents);
    setAcceptedMouseButtons(Qt::LeftButton | Qt::RightButton);
}

QRectF CanvasBackgroundLayer::boundingRect() const
{
    return {QPointF(0, 0), m_size};
}

void CanvasBackgroundLayer::paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) {}

void CanvasBackgroundLayer::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    event->accept();
    m_tapping = !m_secondaryClick.begin(event) && event->button() == Qt::LeftButton;
    m_dragging = false;
    m_pressPosition = event->pos();
}

void CanvasBackgroundLayer::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    // With no drag callback set, a press stays a tap however far it moves.
    if (!onDragChanged || !(m_tapping || m_dragging))
        return;
    const QPointF moved = event->pos() - m_pressPosition;
    if (!m_dragging && std::hypot(moved.x(), moved.y()) < dragMinimumDistance)
        return;
    // From here the distance no longer counts: moving back towards the start still reports, and
    // the release ends the drag without a tap.
    m_tapping = false;
    m_dragging = true;
    onDragChanged(m_pressPosition, event->pos());
}

void CanvasBackgroundLayer::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (m_secondaryClick.end(event)) {
        if (onSecondaryClick)
            onSecondaryClick(m_secondaryClick.screenPosition());
        return;
    }
    if (std::exchange(m_dragging, false)) {
        if (onDragEnded)
            onDragEnded();
        return;
    }
    if (std::exchange(m_tapping, false) && event->button() == Qt::LeftButton && onTap)
        onTap();
}
