#include "app/PanelNavigationList.h"

#include "store/PanelsStore.h"

PanelNavigationList::PanelNavigationList(PanelsStore& store, QWidget* parent) : QListWidget(parent), m_store(store)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(this, &QListWidget::itemClicked, this, &PanelNavigationList::chosen);
    connect(this, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) { chosen(item); });
    connect(&m_store, &PanelsStore::panelsChanged, this, &PanelNavigationList::rebuild);
    connect(&m_store, &PanelsStore::selectedPanelIDChanged, this, &PanelNavigationList::showSelection);
    rebuild();
}

void PanelNavigationList::setExpanded(bool expanded)
{
    m_expanded = expanded;
    fitHeight();
    showSelection();
}

void PanelNavigationList::rebuild()
{
    m_updating = true;
    clear();
    for (const PanelDefinition& panel : m_store.panels()) {
        if (panel.isHiddenFromNavigation)
            continue;
        auto* item = new QListWidgetItem(panel.title, this);
        item->setData(Qt::UserRole, panel.id);
    }
    m_updating = false;
    fitHeight();
    showSelection();
}

void PanelNavigationList::showSelection()
{
    m_updating = true;
    setCurrentItem(nullptr);
    clearSelection();
    for (int row = 0; row < count(); ++row) {
        if (item(row)->data(Qt::UserRole).toString() == m_store.selectedPanelID()) {
            setCurrentRow(row);
            scrollToItem(item(row), QAbstractItemView::PositionAtTop);
            break;
        }
    }
    m_updating = false;
}

void PanelNavigationList::fitHeight()
{
    const int rows = m_expanded ? qBound(1, count(), expandedRows) : 1;
    const int rowHeight = count() > 0 ? sizeHintForRow(0) : fontMetrics().height() + 4;
    setFixedHeight(rows * rowHeight + 2 * frameWidth());
}

void PanelNavigationList::chosen(QListWidgetItem* item)
{
    if (m_updating || !item)
        return;
    const QString id = item->data(Qt::UserRole).toString();
    if (m_store.selectedPanelID() != id)
        m_store.setSelectedPanelID(id);
}
