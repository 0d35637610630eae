/*
 * Builds a button's context menu on request by passing its own copy of the button and the edit
 * callback to a temporary ButtonContextMenu, or returns null when disabled, which callers must
 * check for.
 */
#include "canvas/QuickEditMenu.h"

#include "canvas/ButtonContextMenu.h"

QuickEditMenu::QuickEditMenu(PanelsStore& store, const PanelButton& button, bool isEnabled,
                             std::function<void()> onEditText)
    : m_store(store), m_button(button), m_isEnabled(isEnabled), m_onEditText(std::move(onEditText))
{
}

QMenu* QuickEditMenu::makeMenu(QWidget* parent) const
{
    if (!m_isEnabled)
        return nullptr;
    return ButtonContextMenu(m_store, m_button, m_onEditText).makeMenu(parent);
}
