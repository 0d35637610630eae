#pragma once

#include "model/document/PanelButton.h"

#include <QPoint>

#include <functional>

class PanelsStore;
class QWidget;

// Gives a view-mode button its context menu while it is enabled (simple mode off); disabled,
// a secondary click shows nothing here.
class QuickEditMenu {
public:
    QuickEditMenu(PanelsStore& store, const PanelButton& button, bool isEnabled, std::function<void()> onEditText);

    // Opens the button's menu at the screen point; false when the menu is not enabled.
    bool popup(QWidget* parent, const QPoint& screenPosition) const;

private:
    PanelsStore& m_store;
    PanelButton m_button;
    bool m_isEnabled;
    std::function<void()> m_onEditText;
};
