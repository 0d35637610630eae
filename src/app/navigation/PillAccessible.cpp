/*
 * Nothing about the pill is stored here except its row and its panel id. pill() asks the row for
 * the matching pill on each call, and validity, text, rectangle and state are all read from the
 * result. A pill that has gone, or a row that has been destroyed, therefore gives empty or invalid
 * answers and no dangling pointer. The tab is a leaf, so the child queries have fixed answers.
 */
#include "app/navigation/PillAccessible.h"

#include "app/navigation/DraggablePanelPill.h"
#include "app/navigation/PanelNavModern.h"

#include <QAccessible>

PillAccessible::PillAccessible(PanelNavModern* row, const QString& panelID) : m_row(row), m_panelID(panelID) {}

const DraggablePanelPill* PillAccessible::pill() const
{
    // The QPointer turns null when the row is destroyed, so a tab that outlives its row finds no
    // pill.
    return m_row ? m_row->pillOf(m_panelID) : nullptr;
}

bool PillAccessible::isValid() const
{
    return pill() != nullptr;
}

QObject* PillAccessible::object() const
{
    return nullptr;
}

QWindow* PillAccessible::window() const
{
    return m_row && m_row->window() ? m_row->window()->windowHandle() : nullptr;
}

QAccessibleInterface* PillAccessible::focusChild() const
{
    return nullptr;
}

QAccessibleInterface* PillAccessible::childAt(int, int) const
{
    return nullptr;
}

QAccessibleInterface* PillAccessible::parent() const
{
    return m_row ? QAccessible::queryAccessibleInterface(m_row) : nullptr;
}

QAccessibleInterface* PillAccessible::child(int) const
{
    return nullptr;
}

int PillAccessible::childCount() const
{
    return 0;
}

int PillAccessible::indexOfChild(const QAccessibleInterface*) const
{
    return -1;
}

QString PillAccessible::text(QAccessible::Text t) const
{
    const DraggablePanelPill* shown = pill();
    if (!shown)
        return {};
    switch (t) {
    case QAccessible::Name:
        return shown->look().title;
    case QAccessible::Description:
        // m_row needs no check of its own here: pill() returns a pill only while the row exists.
        return m_row->pillToolTip();
    default:
        return {};
    }
}

void PillAccessible::setText(QAccessible::Text, const QString&) {}

QRect PillAccessible::rect() const
{
    const DraggablePanelPill* shown = pill();
    if (!shown)
        return {};
    const QRect frame = shown->geometry();
    // The pill's geometry is in the row's coordinates, while accessibility wants screen ones. With
    // the row's corner at (100, 200) on screen, a pill at (10, 5) is reported at (110, 205), its
    // size unchanged.
    return QRect(m_row->mapToGlobal(frame.topLeft()), frame.size());
}

QAccessible::Role PillAccessible::role() const
{
    return QAccessible::PageTab;
}

QAccessible::State PillAccessible::state() const
{
    QAccessible::State state;
    const DraggablePanelPill* shown = pill();
    if (!shown) {
        state.invalid = true;
        return state;
    }
    state.selectable = true;
    state.selected = shown->look().isActive;
    state.invisible = !m_row->isVisible();
    return state;
}
