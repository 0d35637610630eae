/*
 * Presents the row's current pills as child interfaces, in the order in which the row lists them.
 * The list is read afresh on each query, while the PillAccessible objects are made on demand and
 * cached by panel id, so a tab keeps its identity when pills move or are rebuilt. childAt() goes
 * through child(), so both hand out the same object for a pill.
 */
#include "app/navigation/PillRowAccessible.h"

#include "app/navigation/DraggablePanelPill.h"
#include "app/navigation/PanelNavModern.h"
#include "app/navigation/PillAccessible.h"

PillRowAccessible::PillRowAccessible(PanelNavModern* row) : QAccessibleWidget(row, QAccessible::PageTabList) {}

PillRowAccessible::~PillRowAccessible()
{
    // Registration handed the tabs to Qt's accessibility cache, which knows them by id. They are
    // deleted through it, so that no id is left pointing at a tab of this row.
    for (const QAccessible::Id id : std::as_const(m_tabs))
        QAccessible::deleteAccessibleInterface(id);
}

QAccessibleInterface* PillRowAccessible::create(const QString&, QObject* object)
{
    auto* row = qobject_cast<PanelNavModern*>(object);
    return row ? new PillRowAccessible(row) : nullptr;
}

PanelNavModern* PillRowAccessible::row() const
{
    // The constructor accepts only a PanelNavModern, so the widget can be cast back without a
    // check.
    return static_cast<PanelNavModern*>(widget());
}

int PillRowAccessible::childCount() const
{
    return int(row()->pills().size());
}

QAccessibleInterface* PillRowAccessible::child(int index) const
{
    const QList<DraggablePanelPill*> pills = row()->pills();
    if (index < 0 || index >= pills.size())
        return nullptr;
    const QString& panelID = pills[index]->panelID();
    auto tab = m_tabs.constFind(panelID);
    // An entry outlasts its pill: the tab then reports itself invalid, and is used again if a pill
    // with that panel id returns.
    if (tab == m_tabs.cend())
        tab = m_tabs.insert(panelID, QAccessible::registerAccessibleInterface(new PillAccessible(row(), panelID)));
    return QAccessible::accessibleInterface(*tab);
}

int PillRowAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    const auto* tab = dynamic_cast<const PillAccessible*>(child);
    if (!tab)
        return -1;
    const QList<DraggablePanelPill*> pills = row()->pills();
    for (qsizetype index = 0; index < pills.size(); ++index) {
        // Matched by panel id, as a tab holds no pointer to its pill.
        if (pills[index]->panelID() == tab->panelID())
            return int(index);
    }
    return -1;
}

QAccessibleInterface* PillRowAccessible::childAt(int x, int y) const
{
    const QPointF point = row()->mapFromGlobal(QPointF(x, y));
    const QList<DraggablePanelPill*> pills = row()->pills();
    for (qsizetype index = 0; index < pills.size(); ++index) {
        if (pills[index]->contains(point))
            return child(int(index));
    }
    return nullptr;
}
