#include "app/navigation/PanelNavModern.h"

#include "app/navigation/CompressibleWrapLayout.h"
#include "app/navigation/DraggablePanelPill.h"
#include "app/navigation/PillRowAccessible.h"
#include "model/document/HexColor.h"
#include "model/toasts/ToastManager.h"
#include "model/widgets/PlainToolTip.h"
#include "model/widgets/SemanticColors.h"
#include "store/PanelsStore.h"

#include <QAccessible>
#include <QHash>
#include <QPaintEvent>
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

// Installed with the first row, before anything asks for its accessible interface.
void readByAssistiveTechnology()
{
    static const bool installed = (QAccessible::installFactory(&PillRowAccessible::create), true);
    Q_UNUSED(installed);
}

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
    setAcceptDrops(true);
    // The cursor follows the pill under the pointer.
    setMouseTracking(true);
    m_marker->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_marker->hide();
    readByAssistiveTechnology();
    connect(&m_store, &PanelsStore::panelsChanged, this, &PanelNavModern::rebuild);
    connect(&m_store, &PanelsStore::selectedPanelIDChanged, this, &PanelNavModern::refreshStates);
    connect(&m_store, &PanelsStore::isEditingChanged, this, &PanelNavModern::refreshStates);
    rebuild();
}

// The layout would delete the pills only after their animations, children of this widget, are
// gone; they go first.
PanelNavModern::~PanelNavModern()
{
    while (m_layout->takeAt(m_layout->count() - 1)) {
    }
    qDeleteAll(m_order);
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

DraggablePanelPill* PanelNavModern::pillAt(const QPointF& point) const
{
    for (DraggablePanelPill* pill : m_order) {
        if (pill->contains(point))
            return pill;
    }
    return nullptr;
}

QString PanelNavModern::pillToolTip() const
{
    return DraggablePanelPill::toolTip(m_store.isEditing());
}

QString PanelNavModern::toolTipOf(const DraggablePanelPill& pill) const
{
    if (!pill.isTitleCut())
        return pillToolTip();
    return PlainToolTip::of(pill.look().title + QLatin1Char('\n') + pillToolTip());
}

DraggablePanelPill* PanelNavModern::pillOf(const QString& panelID) const
{
    for (DraggablePanelPill* pill : m_order) {
        if (pill->panelID() == panelID)
            return pill;
    }
    return nullptr;
}

// A pill stays the same while its panel keeps its id, so a drag it started outlives the
// reorder it causes.
void PanelNavModern::rebuild()
{
    // Taken from the end, so the list never moves what is left.
    while (m_layout->takeAt(m_layout->count() - 1)) {
    }
    // Hashes, not list look-ups: a bar may hold tens of thousands of pills.
    QHash<QString, DraggablePanelPill*> previous;
    previous.reserve(m_order.size());
    for (DraggablePanelPill* pill : std::as_const(m_order))
        previous.insert(pill->panelID(), pill);
    QSet<QString> placed;
    QList<DraggablePanelPill*> order;
    for (const PanelDefinition& panel : m_store.panels()) {
        if (panel.isHiddenFromNavigation || placed.contains(panel.id))
            continue;
        placed.insert(panel.id);
        DraggablePanelPill* pill = previous.take(panel.id);
        order << (pill ? pill : new DraggablePanelPill(panel.id, this));
        m_layout->addItem(order.last());
    }
    for (DraggablePanelPill* gone : std::as_const(previous)) {
        if (gone == m_dropTarget)
            m_dropTarget = nullptr;
        delete gone;
    }
    m_order = order;
    refreshStates();
    update();
}

void PanelNavModern::refreshStates()
{
    QHash<QString, const PanelDefinition*> panels;
    panels.reserve(m_order.size());
    for (const PanelDefinition& panel : m_store.panels()) {
        if (!panel.isHiddenFromNavigation && !panels.contains(panel.id))
            panels.insert(panel.id, &panel);
    }
    for (DraggablePanelPill* pill : std::as_const(m_order)) {
        const PanelDefinition* panel = panels.value(pill->panelID());
        if (!panel)
            continue;
        PanelPill::Look look;
        look.title = panel->title;
        look.isActive = m_store.selectedPanelID() == panel->id;
        look.accentColor = HexColor::color(panel->accentHex).value_or(systemBlue);
        look.fixedWidth = m_metrics.minItemWidth();
        look.pillHeight = m_metrics.pillHeight();
        look.fontSize = m_metrics.fontSize();
        look.horizontalPadding = m_metrics.horizontalPadding();
        pill->setLook(look);
    }
    m_layout->invalidate();
    placeMarker();
    followPointer();
}

void PanelNavModern::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // A pill held over grows a little past its box.
    const QRect dirty = event->rect().adjusted(-markerOffset, -markerOffset, markerOffset, markerOffset);
    for (const DraggablePanelPill* pill : std::as_const(m_order)) {
        if (pill->geometry().intersects(dirty))
            pill->paint(painter);
    }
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
    if (!m_dropTarget || !m_store.isEditing()) {
        m_marker->hide();
        return;
    }
    const QRect frame = m_dropTarget->geometry();
    m_marker->setGeometry(frame.x() - markerOffset, frame.y(), markerWidth, frame.height());
    m_marker->raise();
    m_marker->show();
}
