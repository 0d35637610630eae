#pragma once

#include "app/navigation/PanelPill.h"
#include "platform/clock/ScheduledTask.h"

#include <chrono>

class Clock;

// One interactive pill of the navigation bar: a click switches to its panel; in edit mode it can
// be dragged onto another pill, carrying its panel's id as plain text, and takes such a drop
// itself. While dragged it fades; while a pill is held over it, it grows a little.
class DraggablePanelPill : public PanelPill {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds dragResetDelay{200};
    static constexpr qreal draggedOpacity = 0.5;
    static constexpr qreal dropTargetScale = 1.03;
    static const QString payloadType;
    static const QString editModeToolTip;
    static const QString toolTipText;

    DraggablePanelPill(const QString& panelID, Clock& clock, QWidget* parent = nullptr);

    const QString& panelID() const { return m_panelID; }
    bool isEditMode() const { return m_isEditMode; }
    void setEditMode(bool editMode);
    bool isDropTarget() const { return m_isDropTarget; }
    bool isDragging() const { return m_isDragging; }

signals:
    void tapped();
    // The id a pill dropped onto this one carried.
    void dropped(const QString& draggedID);
    void dropTargetChanged(bool isDropTarget);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void startDrag();
    void setDragging(bool dragging);
    void setDropTarget(bool dropTarget);
    void deliverDrop(const QByteArray& payload);

    QString m_panelID;
    Clock& m_clock;
    bool m_isEditMode = false;
    bool m_isDropTarget = false;
    bool m_isDragging = false;
    bool m_pressed = false;
    bool m_movedAway = false;
    QPoint m_pressPosition;
    ScheduledTask m_dragReset;
};
