#include "app/navigation/DraggablePanelPill.h"

#include "platform/clock/Clock.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QStringDecoder>

const QString DraggablePanelPill::payloadType = QStringLiteral("text/plain");
const QString DraggablePanelPill::editModeToolTip = QStringLiteral("Click to switch \u2022 Hold to drag");
const QString DraggablePanelPill::toolTipText = QStringLiteral("Click to switch panel");

namespace {

// Only a pill's own kind of drag: files carry text as well, and go to the bar beneath.
bool carriesPillText(const QMimeData* mime)
{
    return mime && mime->hasFormat(DraggablePanelPill::payloadType) && !mime->hasUrls();
}

} // namespace

DraggablePanelPill::DraggablePanelPill(const QString& panelID, Clock& clock, QWidget* parent)
    : PanelPill(parent), m_panelID(panelID), m_clock(clock)
{
    setAcceptDrops(true);
    setEditMode(false);
}

void DraggablePanelPill::setEditMode(bool editMode)
{
    m_isEditMode = editMode;
    setCursor(editMode ? Qt::OpenHandCursor : Qt::PointingHandCursor);
    setToolTip(editMode ? editModeToolTip : toolTipText);
}

void DraggablePanelPill::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = true;
    m_movedAway = false;
    m_pressPosition = event->position().toPoint();
}

void DraggablePanelPill::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressed || m_movedAway)
        return;
    if ((event->position().toPoint() - m_pressPosition).manhattanLength() < QApplication::startDragDistance())
        return;
    // A press that wanders off is no click; in edit mode it is a drag.
    m_movedAway = true;
    if (m_isEditMode)
        startDrag();
}

void DraggablePanelPill::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = m_pressed && !m_movedAway && event->button() == Qt::LeftButton;
    m_pressed = false;
    if (click && !m_isDragging)
        emit tapped();
}

void DraggablePanelPill::startDrag()
{
    auto* mime = new QMimeData;
    mime->setData(payloadType, m_panelID.toUtf8());
    // Owned by the row, so that a pill removed while its drag runs does not take the drag along.
    QPointer<QDrag> drag = new QDrag(parentWidget() ? static_cast<QObject*>(parentWidget()) : this);
    drag->setMimeData(mime);
    drag->setPixmap(grab());
    setDragging(true);
    drag->setHotSpot(m_pressPosition);
    QPointer<DraggablePanelPill> alive(this);
    drag->exec(Qt::MoveAction);
    if (drag)
        drag->deleteLater();
    if (alive)
        m_pressed = false;
}

void DraggablePanelPill::setDragging(bool dragging)
{
    m_isDragging = dragging;
    setOpacity(dragging ? draggedOpacity : 1.0);
}

void DraggablePanelPill::setDropTarget(bool dropTarget)
{
    if (dropTarget == m_isDropTarget)
        return;
    m_isDropTarget = dropTarget;
    setScale(dropTarget ? dropTargetScale : 1.0);
    // A pill that started a drag is its own first target: its fading ends a moment after the
    // pointer left it.
    if (!dropTarget)
        m_dragReset = m_clock.schedule(dragResetDelay, [this] { setDragging(false); });
    emit dropTargetChanged(dropTarget);
}

void DraggablePanelPill::dragEnterEvent(QDragEnterEvent* event)
{
    if (!carriesPillText(event->mimeData())) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    setDropTarget(true);
}

void DraggablePanelPill::dragMoveEvent(QDragMoveEvent* event)
{
    if (m_isEditMode && carriesPillText(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void DraggablePanelPill::dragLeaveEvent(QDragLeaveEvent*)
{
    setDropTarget(false);
}

void DraggablePanelPill::dropEvent(QDropEvent* event)
{
    setDropTarget(false);
    if (!m_isEditMode || !carriesPillText(event->mimeData())) {
        event->ignore();
        return;
    }
    setDragging(false);
    const QByteArray payload = event->mimeData()->data(payloadType);
    event->acceptProposedAction();
    QMetaObject::invokeMethod(this, [this, payload] { deliverDrop(payload); }, Qt::QueuedConnection);
}

// Bytes that are not UTF-8 end the drop without a word.
void DraggablePanelPill::deliverDrop(const QByteArray& payload)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(payload);
    if (utf8.hasError())
        return;
    emit dropped(text);
    setDragging(false);
}
