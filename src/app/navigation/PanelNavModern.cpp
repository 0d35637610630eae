#include "app/navigation/PanelNavModern.h"

#include "app/navigation/CompressibleWrapLayout.h"
#include "app/navigation/DraggablePanelPill.h"
#include "model/document/HexColor.h"
#include "model/toasts/ToastManager.h"
#include "model/widgets/SemanticColors.h"
#include "store/PanelsStore.h"

#include <QPainter>
#include <QPainterPath>
#include <QSet>

namespace {

const QColor systemBlue(0, 122, 255);

// The accent bar shown just left of the pill a dragged pill would land before.
class DropMarker : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 2, 2);
        painter.fillPath(shape, SemanticColors::accent(palette()));
    }
};

qsizetype indexOf(const QList<PanelDefinition>& panels, const QString& id)
{
    for (qsizetype index = 0; index < panels.size(); ++index) {
        if (panels[index].id == id)
            return index;
    }
    return -1;
}

} // namespace

PanelNavModern::PanelNavModern(PanelsStore& store, ToastManager& toasts, Clock& clock, QWidget* parent)
    : QWidget(parent), m_store(store), m_toasts(toasts), m_clock(clock), m_layout(new CompressibleWrapLayout(this)),
      m_marker(new DropMarker(this))
{
    // The bar places and clips the rows itself; the rows must not hold it open.
    m_layout->setSizeConstraint(QLayout::SetNoConstraint);
    m_marker->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_marker->hide();
    connect(&m_store, &PanelsStore::panelsChanged, this, &PanelNavModern::rebuild);
    connect(&m_store, &PanelsStore::selectedPanelIDChanged, this, &PanelNavModern::refreshStates);
    connect(&m_store, &PanelsStore::isEditingChanged, this, &PanelNavModern::refreshStates);
    rebuild();
}

void PanelNavModern::setSizes(const PillMetrics& metrics, double rowSpacing, bool justified)
{
    m_metrics = metrics;
    m_layout->setParameters({rowSpacing, PillMetrics::interItemSpacing, metrics.minItemWidth(), justified});
    refreshStates();
}

int PanelNavModern::rowsHeight(int width) const
{
    return m_layout->heightForWidth(width);
}

DraggablePanelPill* PanelNavModern::pillFor(const QString& panelID)
{
    if (DraggablePanelPill* pill = m_pills.value(panelID))
        return pill;
    auto* pill = new DraggablePanelPill(panelID, m_clock, this);
    connect(pill, &DraggablePanelPill::tapped, this, [this, panelID] { tap(panelID); });
    connect(pill, &DraggablePanelPill::dropped, this,
            [this, panelID](const QString& draggedID) { reorderPanel(draggedID, panelID); });
    connect(pill, &DraggablePanelPill::dropTargetChanged, this, &PanelNavModern::placeMarker);
    m_pills.insert(panelID, pill);
    return pill;
}

// A pill stays the same widget while its panel keeps its id, so a drag it started outlives
// the reorder it causes.
void PanelNavModern::rebuild()
{
    // The layout's items are only wrappers: the pills themselves stay. Taken from the end, so
    // the list never moves what is left.
    while (QLayoutItem* item = m_layout->takeAt(m_layout->count() - 1))
        delete item;
    QList<DraggablePanelPill*> order;
    // Sets, not list look-ups: a bar may hold tens of thousands of pills.
    QSet<DraggablePanelPill*> placed;
    for (const PanelDefinition& panel : m_store.panels()) {
        if (panel.isHiddenFromNavigation || placed.contains(m_pills.value(panel.id)))
            continue;
        DraggablePanelPill* pill = pillFor(panel.id);
        order << pill;
        placed.insert(pill);
        m_layout->addWidget(pill);
    }
    for (DraggablePanelPill* pill : std::as_const(m_order)) {
        if (!placed.contains(pill)) {
            m_pills.remove(pill->panelID());
            pill->hide();
            pill->deleteLater();
        }
    }
    m_order = order;
    refreshStates();
}

void PanelNavModern::refreshStates()
{
    const bool editing = m_store.isEditing();
    const QSet<DraggablePanelPill*> shown(m_order.cbegin(), m_order.cend());
    QList<DraggablePanelPill*> appearing;
    for (const PanelDefinition& panel : m_store.panels()) {
        DraggablePanelPill* pill = m_pills.value(panel.id);
        if (!pill || !shown.contains(pill))
            continue;
        PanelPill::Look look;
        look.title = panel.title;
        look.isActive = m_store.selectedPanelID() == panel.id;
        look.accentColor = HexColor::color(panel.accentHex).value_or(systemBlue);
        look.fixedWidth = m_metrics.minItemWidth();
        look.pillHeight = m_metrics.pillHeight();
        look.fontSize = m_metrics.fontSize();
        look.horizontalPadding = m_metrics.horizontalPadding();
        pill->setLook(look);
        pill->setEditMode(editing);
        if (pill->isHidden())
            appearing << pill;
    }
    showTogether(appearing);
    m_layout->invalidate();
    placeMarker();
}

// Each child shown on a visible widget has Qt lay out the widget and ask the X server where the
// pointer is; shown while the row is hidden, new pills cost that once, not once each.
void PanelNavModern::showTogether(const QList<DraggablePanelPill*>& pills)
{
    const bool together = pills.size() > 1 && isVisible();
    if (together)
        hide();
    for (DraggablePanelPill* pill : pills)
        pill->show();
    if (together)
        show();
}

void PanelNavModern::tap(const QString& panelID)
{
    m_store.setSelectedPanelID(panelID);
    if (m_store.isEditing())
        m_store.beginEditSession();
}

void PanelNavModern::reorderPanel(const QString& draggedID, const QString& ontoID)
{
    if (draggedID == ontoID)
        return;
    QList<PanelDefinition> panels = m_store.panels();
    const qsizetype from = indexOf(panels, draggedID);
    const qsizetype to = indexOf(panels, ontoID);
    if (from < 0 || to < 0)
        return;
    panels.move(from, to);
    m_store.setPanels(panels);
    m_store.save();
    m_toasts.show(QStringLiteral("Panel order updated"), Toast::Style::success, 3.0);
}

void PanelNavModern::placeMarker()
{
    for (DraggablePanelPill* pill : std::as_const(m_order)) {
        if (pill->isDropTarget() && pill->isEditMode()) {
            const QRect frame = pill->geometry();
            m_marker->setGeometry(frame.x() - markerOffset, frame.y(), markerWidth, frame.height());
            m_marker->raise();
            m_marker->show();
            return;
        }
    }
    m_marker->hide();
}
