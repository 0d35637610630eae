#pragma once

#include "app/navigation/PillMetrics.h"

#include <QList>
#include <QPoint>
#include <QWidget>

#include <optional>

class Clock;
class CompressibleWrapLayout;
class DraggablePanelPill;
class PanelsStore;
class ToastManager;

// The pills of the panels shown in navigation, in the store's order, wrapped into rows of equal
// pills: a click selects a pill's panel (and starts a new edit session in edit mode), a pill
// dropped onto another in edit mode moves its panel there. A bar may hold thousands of pills, so
// this one widget draws them all and takes their clicks, drags, drops, cursor and tooltips
// (PanelNavModernEvents.cpp); assistive technology reads them through PillRowAccessible.
class PanelNavModern : public QWidget {
    Q_OBJECT
public:
    static constexpr int markerWidth = 4;
    static constexpr int markerOffset = 8;

    PanelNavModern(PanelsStore& store, ToastManager& toasts, Clock& clock, QWidget* parent = nullptr);
    ~PanelNavModern() override;

    void setSizes(const PillMetrics& metrics, double rowSpacing, bool justified);
    // The pills, in the order shown.
    QList<DraggablePanelPill*> pills() const { return m_order; }
    // The pill under a point of this widget, if any.
    DraggablePanelPill* pillAt(const QPointF& point) const;
    DraggablePanelPill* pillOf(const QString& panelID) const;
    // What every pill's tooltip says now.
    QString pillToolTip() const;
    // A pill's tooltip: its whole title first when the pill shows it cut.
    QString toolTipOf(const DraggablePanelPill& pill) const;
    // Moves the dragged panel to the place of the target in the full list (hidden panels
    // counted), saves and says so; nothing for an unknown id or a pill dropped on itself.
    void reorderPanel(const QString& draggedID, const QString& ontoID);
    // Where the bar's rows end for this width, paddings excluded.
    int rowsHeight(int width) const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void rebuild();
    void refreshStates();
    void tap(const QString& panelID);
    void startDrag(DraggablePanelPill* pill);
    void setDropTarget(DraggablePanelPill* pill);
    void deliverDrop(const QByteArray& payload, const QString& ontoID);
    void followPointer();
    void placeMarker();

    PanelsStore& m_store;
    ToastManager& m_toasts;
    Clock& m_clock;
    PillMetrics m_metrics;
    CompressibleWrapLayout* m_layout;
    // Owned here, taken out of the layout while it is refilled.
    QList<DraggablePanelPill*> m_order;
    QWidget* m_marker;
    DraggablePanelPill* m_dropTarget = nullptr;
    // The press a click or a drag starts from, by the panel of its pill.
    QString m_pressedID;
    QPoint m_pressPosition;
    bool m_movedAway = false;
    std::optional<QPoint> m_pointer;
};
