#pragma once

#include "app/navigation/PanelPill.h"
#include "platform/clock/ScheduledTask.h"

#include <chrono>

class Clock;
class QMimeData;

// One interactive pill of the navigation bar and the state it keeps while its panel keeps its
// id: whether a pill is held over it and whether it started a drag that is not over yet. While
// dragged it fades; while a pill is held over it, it grows a little. The row it sits in takes
// the clicks, drags and drops and tells the pill.
class DraggablePanelPill : public PanelPill {
public:
    static constexpr std::chrono::milliseconds dragResetDelay{200};
    static constexpr qreal draggedOpacity = 0.5;
    static constexpr qreal dropTargetScale = 1.03;
    static const QString payloadType;
    static const QString editModeToolTip;
    static const QString toolTipText;

    DraggablePanelPill(const QString& panelID, QWidget* host);

    const QString& panelID() const { return m_panelID; }
    bool isDropTarget() const { return m_isDropTarget; }
    bool isDragging() const { return m_isDragging; }
    void setDragging(bool dragging);
    // A pill that started a drag is its own first target: its fading ends a moment after the
    // pointer left it.
    void setDropTarget(bool dropTarget, Clock& clock);

    static QString toolTip(bool editMode);
    static Qt::CursorShape cursorShape(bool editMode);
    // Only a pill's own kind of drag: files carry text as well, and go to the bar beneath.
    static bool carriesPillText(const QMimeData* mime);

private:
    QString m_panelID;
    bool m_isDropTarget = false;
    bool m_isDragging = false;
    ScheduledTask m_dragReset;
};
