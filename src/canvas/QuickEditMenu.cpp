#include "canvas/QuickEditMenu.h"

#include "canvas/ButtonContextMenu.h"

#include <QMenu>

QuickEditMenu::QuickEditMenu(PanelsStore& store, const PanelButton& button, bool isEnabled,
                             std::function<void()> onEditText)
    : m_store(store), m_button(button), m_isEnabled(isEnabled), m_onEditText(std::move(onEditText))
{
}

bool QuickEditMenu::popup(QWidget* parent, const QPoint& screenPosition) const
{
    if (!m_isEnabled)
        return false;
    QMenu* menu = ButtonContextMenu(m_store, m_button, m_onEditText).makeMenu(parent);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(screenPosition);
    return true;
}
