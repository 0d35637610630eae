/*
 * Paints evenly spaced vertical and horizontal lines from the item's origin across a fixed size,
 * in a faint shade of the palette's secondary label colour.
 */
#include "canvas/SafeGridBackground.h"

#include "model/widgets/SemanticColors.h"

#include <QApplication>
#include <QPainter>

namespace {

constexpr double lineWidth = 0.5;
constexpr double lineOpacity = 0.18;

} // namespace

SafeGridBackground::SafeGridBackground(double step, const QSizeF& size, QGraphicsItem* parent)
    : QGraphicsItem(parent), m_step(step), m_size(size)
{
    setAcceptedMouseButtons(Qt::NoButton);
    setAcceptHoverEvents(false);
}

QRectF SafeGridBackground::boundingRect() const
{
    // The border lines are centred on the edges and spill over them by half their width, so the
    // bounds must reach beyond the size.
    return QRectF(QPointF(0, 0), m_size).adjusted(-lineWidth, -lineWidth, lineWidth, lineWidth);
}

void SafeGridBackground::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget* widget)
{
    const QPalette colors = widget ? widget->palette() : QApplication::palette();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(SemanticColors::withOpacity(SemanticColors::secondaryLabel(colors), lineOpacity), lineWidth));
    // The step must be above zero for these loops to end. At step 20, a width of 100 gives lines
    // at 0, 20 and so on up to 100; a width of 110 also ends at 100.
    for (double s = 0; s <= m_size.width(); s += m_step)
        painter->drawLine(QPointF(s, 0), QPointF(s, m_size.height()));
    for (double s = 0; s <= m_size.height(); s += m_step)
        painter->drawLine(QPointF(0, s), QPointF(m_size.width(), s));
}
