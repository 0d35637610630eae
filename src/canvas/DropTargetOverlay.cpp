/*
 * Paints a tinted, dashed frame over its whole area and lets mouse input through to the items
 * below.
 */
#include "canvas/DropTargetOverlay.h"

#include "model/widgets/SemanticColors.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>

DropTargetOverlay::DropTargetOverlay(const QSizeF& size, QGraphicsItem* parent) : QGraphicsItem(parent), m_size(size)
{
    setAcceptedMouseButtons(Qt::NoButton);
    setAcceptHoverEvents(false);
}

QRectF DropTargetOverlay::boundingRect() const
{
    return {QPointF(0, 0), m_size};
}

void DropTargetOverlay::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget* widget)
{
    // Painting may come without a widget; the application's palette then supplies the accent.
    const QColor accent = SemanticColors::accent(widget ? widget->palette() : QApplication::palette());
    const QRectF whole = boundingRect();
    // A pen is centred on its path, so the border moves in by half its width, 1.5, to stay inside
    // the bounds. The radius shrinks equally, to 10.5, which puts the stroke's outer edge on the
    // tint's radius of 12.
    const double inset = lineWidth / 2;
    QPainterPath tint;
    tint.addRoundedRect(whole, cornerRadius, cornerRadius);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillPath(tint, SemanticColors::withOpacity(accent, tintOpacity));

    QPen border(accent, lineWidth);
    // Ten points drawn, five left out; the pattern counts in line widths.
    border.setDashPattern({10 / lineWidth, 5 / lineWidth});
    painter->setPen(border);
    painter->setBrush(Qt::NoBrush);
    painter->drawRoundedRect(whole.adjusted(inset, inset, -inset, -inset), cornerRadius - inset, cornerRadius - inset);
}
