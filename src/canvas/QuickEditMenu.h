#pragma once

#include "model/document/PanelButton.h"

#include <functional>

class PanelsStore;
class QMenu;
class QWidget;

// Gives a view-mode button its context menu while it is enabled (simple mode off); disabled,
// a secondary click shows nothing here.
class QuickEditMenu {
public:
    QuickEditMenu(PanelsStore& store, const PanelButton& button, bool isEnabled, std::function<void()> onEditText);

    // The button's menu, not yet shown; none when the menu is not enabled.
    QMenu* makeMenu(QWidget* parent) const;

private:
    PanelsStore& m_store;
    PanelButton m_button;
    bool m_isEnabled;
    std::function<void()> m_onEditText;
};
