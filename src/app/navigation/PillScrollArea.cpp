/*
 * Scrolls the rows vertically by a drag of the background. A left press records the pointer and
 * the scroll position, moves are measured from that record, and the release clears it. Other mouse
 * events go on to QScrollArea.
 */
#include "app/navigation/PillScrollArea.h"

#include "app/navigation/TransientScrollBarStyle.h"

#include <QMouseEvent>
#include <QScrollBar>

PillScrollArea::PillScrollArea(QWidget* parent) : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    verticalScrollBar()->setStyle(new TransientScrollBarStyle(verticalScrollBar()));
    // The panel's keys belong to the edit-mode commands and the user's application, not to
    // scrolling.
    setFocusPolicy(Qt::NoFocus);
    // The bar's own background shows through.
    viewport()->setAutoFillBackground(false);
}

void PillScrollArea::reveal(const QRect& frame, int margin)
{
    const QPoint centre = frame.center();
    // Asks for the centre with half the height plus the margin on either side: a frame 30 high
    // with a margin of 8 needs 23 above and below its centre.
    ensureVisible(centre.x(), centre.y(), 0, frame.height() / 2 + margin);
}

void PillScrollArea::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QScrollArea::mousePressEvent(event);
        return;
    }
    m_grab = Grab{event->globalPosition().y(), verticalScrollBar()->value()};
    event->accept();
}

void PillScrollArea::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_grab || !(event->buttons() & Qt::LeftButton)) {
        QScrollArea::mouseMoveEvent(event);
        return;
    }
    // Measured from the press and not from the last move, so rounding does not add up. Screen
    // coordinates are used because they do not shift with the content.
    const int moved = int(std::lround(event->globalPosition().y() - m_grab->pointerY));
    // The rows follow the pointer: grabbed at 300 with offset 40, a move up to 280 gives 40 + 20 =
    // 60. The scroll bar holds the value to its range at both ends.
    verticalScrollBar()->setValue(m_grab->offset - moved);
    event->accept();
}

void PillScrollArea::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_grab || event->button() != Qt::LeftButton) {
        QScrollArea::mouseReleaseEvent(event);
        return;
    }
    m_grab.reset();
    event->accept();
}
