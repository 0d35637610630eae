#pragma once

#include "model/document/PanelDefinition.h"

#include <QMenu>

class PanelsStore;

// The "Interactive Panels" menu: a check item per interactive or questionnaire panel that shows
// or hides the panel's pill in the navigation bar. Rebuilt whenever the store's panels change.
class InteractivePanelsCommands : public QMenu {
    Q_OBJECT
public:
    explicit InteractivePanelsCommands(PanelsStore& store, QWidget* parent = nullptr);

    QList<PanelDefinition> installedInteractivePanels() const;
    // Runs one main-queue turn later, after the menu's action has returned.
    void setPanelVisible(const PanelDefinition& panel, bool visible);

private:
    void rebuild();
    QAction* panelToggle(const PanelDefinition& panel);

    PanelsStore& m_store;
};
