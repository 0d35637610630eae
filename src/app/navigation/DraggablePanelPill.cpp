#include "app/navigation/DraggablePanelPill.h"

#include "platform/clock/Clock.h"

#include <QMimeData>

const QString DraggablePanelPill::payloadType = QStringLiteral("text/plain");
const QString DraggablePanelPill::editModeToolTip = QStringLiteral("Click to switch \u2022 Hold to drag");
const QString DraggablePanelPill::toolTipText = QStringLiteral("Click to switch panel");

DraggablePanelPill::DraggablePanelPill(const QString& panelID, QWidget* host) : PanelPill(host), m_panelID(panelID) {}

void DraggablePanelPill::setDragging(bool dragging)
{
    m_isDragging = dragging;
    setOpacity(dragging ? draggedOpacity : 1.0);
}

void DraggablePanelPill::setDropTarget(bool dropTarget, Clock& clock)
{
    if (dropTarget == m_isDropTarget)
        return;
    m_isDropTarget = dropTarget;
    setScale(dropTarget ? dropTargetScale : 1.0);
    if (!dropTarget)
        m_dragReset = clock.schedule(dragResetDelay, [this] { setDragging(false); });
}

QString DraggablePanelPill::toolTip(bool editMode)
{
    return editMode ? editModeToolTip : toolTipText;
}

Qt::CursorShape DraggablePanelPill::cursorShape(bool editMode)
{
    return editMode ? Qt::OpenHandCursor : Qt::PointingHandCursor;
}

bool DraggablePanelPill::carriesPillText(const QMimeData* mime)
{
    return mime && mime->hasFormat(payloadType) && !mime->hasUrls();
}
