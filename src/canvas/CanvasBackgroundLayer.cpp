#include "canvas/CanvasBackgroundLayer.h"

#include "canvas/SecondaryClickCatcher.h"

#include <QGraphicsSceneMouseEvent>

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
    const bool secondary = SecondaryClickCatcher::isSecondaryClick(event);
    m_tapping = !secondary && event->button() == Qt::LeftButton;
    if (secondary && onSecondaryClick)
        onSecondaryClick(event->screenPos());
}

void CanvasBackgroundLayer::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (std::exchange(m_tapping, false) && event->button() == Qt::LeftButton && onTap)
        onTap();
}
