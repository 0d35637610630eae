#pragma once

#include "app/navigation/PillMetrics.h"

#include <QHash>
#include <QList>
#include <QWidget>

class Clock;
class CompressibleWrapLayout;
class DraggablePanelPill;
class PanelsStore;
class ToastManager;

// The pills of the panels shown in navigation, in the store's order, wrapped into rows of equal
// pills: a click selects a pill's panel (and starts a new edit session in edit mode), a pill
// dropped onto another in edit mode moves its panel there.
class PanelNavModern : public QWidget {
    Q_OBJECT
public:
    static constexpr int markerWidth = 4;
    static constexpr int markerOffset = 8;

    PanelNavModern(PanelsStore& store, ToastManager& toasts, Clock& clock, QWidget* parent = nullptr);

    void setSizes(const PillMetrics& metrics, double rowSpacing, bool justified);
    // The pills, in the order shown.
    QList<DraggablePanelPill*> pills() const { return m_order; }
    // Moves the dragged panel to the place of the target in the full list (hidden panels
    // counted), saves and says so; nothing for an unknown id or a pill dropped on itself.
    void reorderPanel(const QString& draggedID, const QString& ontoID);
    // Where the bar's rows end for this width, paddings excluded.
    int rowsHeight(int width) const;

private:
    void rebuild();
    void refreshStates();
    void showTogether(const QList<DraggablePanelPill*>& pills);
    DraggablePanelPill* pillFor(const QString& panelID);
    void tap(const QString& panelID);
    void placeMarker();

    PanelsStore& m_store;
    ToastManager& m_toasts;
    Clock& m_clock;
    PillMetrics m_metrics;
    CompressibleWrapLayout* m_layout;
    QHash<QString, DraggablePanelPill*> m_pills;
    QList<DraggablePanelPill*> m_order;
    QWidget* m_marker;
};
