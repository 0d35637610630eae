#pragma once

#include "app/InspectorPresenter.h"

class InspectorCoordinator;
class InspectorWindow;

// The main view's inspector: the one inspector window, editing through the one coordinator.
class InspectorWindowPresenter final : public InspectorPresenter {
public:
    InspectorWindowPresenter(InspectorWindow& window, InspectorCoordinator& coordinator);

    void show(PanelsStore& store) override;
    void hide() override;
    bool isVisible() const override;

private:
    InspectorWindow& m_window;
    InspectorCoordinator& m_coordinator;
};
