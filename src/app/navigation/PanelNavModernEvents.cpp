// What the pointer does to the pills: a click switches to a pill's panel; in edit mode a pill
// can be dragged onto another, carrying its panel's id as plain text. The cursor and the tooltip
// follow the pill under the pointer. A press between pills is the bar's: a drag from there
// scrolls the rows.

#include "app/navigation/PanelNavModern.h"

#include "app/navigation/DraggablePanelPill.h"
#include "store/PanelsStore.h"

#include <QApplication>
#include <QDrag>
#include <QHelpEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QStringDecoder>
#include <QToolTip>

bool PanelNavModern::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    if (const DraggablePanelPill* pill = pillAt(help->pos())) {
        QToolTip::showText(help->globalPos(), toolTipOf(*pill), this, pill->geometry());
        return true;
    }
    // Not this widget's: the shown tooltip goes as the pointer leaves its pill.
    event->ignore();
    return true;
}

// Set only when it changes: the pointer moves over the row far more often than from pill to pill.
void PanelNavModern::followPointer()
{
    if (!m_pointer || !pillAt(*m_pointer)) {
        if (testAttribute(Qt::WA_SetCursor))
            unsetCursor();
        return;
    }
    const Qt::CursorShape wanted = DraggablePanelPill::cursorShape(m_store.isEditing());
    if (!testAttribute(Qt::WA_SetCursor) || cursor().shape() != wanted)
        setCursor(wanted);
}

void PanelNavModern::mousePressEvent(QMouseEvent* event)
{
    const DraggablePanelPill* pill = pillAt(event->position());
    if (event->button() != Qt::LeftButton || !pill) {
        event->ignore();
        return;
    }
    m_pressedID = pill->panelID();
    m_movedAway = false;
    m_pressPosition = event->position().toPoint();
}

void PanelNavModern::mouseMoveEvent(QMouseEvent* event)
{
    m_pointer = event->position().toPoint();
    if (m_pressedID.isEmpty()) {
        followPointer();
        // A drag that starts between pills scrolls the rows, in the bar.
        event->ignore();
        return;
    }
    if (m_movedAway) {
        followPointer();
        return;
    }
    if ((*m_pointer - m_pressPosition).manhattanLength() < QApplication::startDragDistance())
        return;
    // A press that wanders off is no click; in edit mode it is a drag.
    m_movedAway = true;
    DraggablePanelPill* pill = pillOf(m_pressedID);
    if (pill && m_store.isEditing())
        startDrag(pill);
}

void PanelNavModern::mouseReleaseEvent(QMouseEvent* event)
{
    const QString pressedID = m_pressedID;
    if (pressedID.isEmpty()) {
        event->ignore();
        return;
    }
    const bool click = !pressedID.isEmpty() && !m_movedAway && event->button() == Qt::LeftButton;
    m_pressedID.clear();
    const DraggablePanelPill* pill = click ? pillOf(pressedID) : nullptr;
    if (pill && !pill->isDragging())
        tap(pressedID);
}

void PanelNavModern::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    m_pointer.reset();
    followPointer();
}

void PanelNavModern::startDrag(DraggablePanelPill* pill)
{
    auto* mime = new QMimeData;
    mime->setData(DraggablePanelPill::payloadType, pill->panelID().toUtf8());
    QPointer<QDrag> drag = new QDrag(this);
    drag->setMimeData(mime);
    drag->setPixmap(grab(pill->geometry()));
    drag->setHotSpot(m_pressPosition - pill->geometry().topLeft());
    pill->setDragging(true);
    // The pill may be gone when the drag ends: its panel can be deleted or hidden meanwhile.
    QPointer<PanelNavModern> alive(this);
    drag->exec(Qt::MoveAction);
    if (drag)
        drag->deleteLater();
    if (alive)
        m_pressedID.clear();
}

void PanelNavModern::setDropTarget(DraggablePanelPill* pill)
{
    if (pill == m_dropTarget)
        return;
    if (m_dropTarget)
        m_dropTarget->setDropTarget(false, m_clock);
    m_dropTarget = pill;
    if (pill)
        pill->setDropTarget(true, m_clock);
    placeMarker();
}

// Taking a pill's drag anywhere on the row keeps it here while it moves from pill to pill;
// whether it may land is answered as it moves.
void PanelNavModern::dragEnterEvent(QDragEnterEvent* event)
{
    if (!DraggablePanelPill::carriesPillText(event->mimeData())) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    setDropTarget(pillAt(event->position()));
}

void PanelNavModern::dragMoveEvent(QDragMoveEvent* event)
{
    if (!DraggablePanelPill::carriesPillText(event->mimeData())) {
        event->ignore();
        return;
    }
    setDropTarget(pillAt(event->position()));
    if (m_dropTarget && m_store.isEditing())
        event->acceptProposedAction();
    else
        event->ignore();
}

void PanelNavModern::dragLeaveEvent(QDragLeaveEvent*)
{
    setDropTarget(nullptr);
}

void PanelNavModern::dropEvent(QDropEvent* event)
{
    DraggablePanelPill* target =
        DraggablePanelPill::carriesPillText(event->mimeData()) ? pillAt(event->position()) : nullptr;
    setDropTarget(nullptr);
    if (!target || !m_store.isEditing()) {
        event->ignore();
        return;
    }
    target->setDragging(false);
    const QByteArray payload = event->mimeData()->data(DraggablePanelPill::payloadType);
    const QString ontoID = target->panelID();
    event->acceptProposedAction();
    QMetaObject::invokeMethod(this, [this, payload, ontoID] { deliverDrop(payload, ontoID); }, Qt::QueuedConnection);
}

// Bytes that are not UTF-8 end the drop without a word.
void PanelNavModern::deliverDrop(const QByteArray& payload, const QString& ontoID)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(payload);
    if (utf8.hasError())
        return;
    reorderPanel(text, ontoID);
    if (DraggablePanelPill* target = pillOf(ontoID))
        target->setDragging(false);
}
