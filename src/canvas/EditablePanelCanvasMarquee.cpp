/*
 * Selects buttons with a rectangle dragged over the canvas: each step stores the drag's two ends
 * and redraws the marquee, and the finish selects what it intersects and forgets both ends.
 */
#include "canvas/EditablePanelCanvas.h"

#include "canvas/CanvasGeometry.h"
#include "store/PanelsStore.h"

#include <QGraphicsRectItem>

std::optional<QRectF> EditablePanelCanvas::marqueeRect() const
{
    if (!m_marqueeStart || !m_marqueeEnd)
        return std::nullopt;
    // A drag up and left gives negative sides; from (50, 60) to (20, 10) this yields x 20, y 10,
    // 30 wide and 50 high.
    return QRectF(*m_marqueeStart, *m_marqueeEnd).normalized();
}

void EditablePanelCanvas::clearSelection()
{
    m_context.services().store.setSelection({});
}

void EditablePanelCanvas::updateMarquee(const QPointF& start, const QPointF& current)
{
    if (!m_marqueeStart)
        m_marqueeStart = start;
    m_marqueeEnd = current;
    m_marqueeItem->setRect(*marqueeRect());
    m_marqueeItem->show();
}

void EditablePanelCanvas::finishMarquee()
{
    if (const std::optional<QRectF> marquee = marqueeRect()) {
        PanelsStore& store = m_context.services().store;
        QSet<QUuid> hit;
        for (const PanelButton& button : store.workingButtons()) {
            if (CanvasGeometry::intersects(QRectF(button.x, button.y, button.width, button.height), *marquee))
                hit.insert(button.id);
        }
        if (!hit.isEmpty())
            store.setSelection(hit);
    }
    m_marqueeStart.reset();
    m_marqueeEnd.reset();
    m_marqueeItem->hide();
}
