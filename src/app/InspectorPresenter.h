#pragma once

class PanelsStore;

// What the main view asks of the floating inspector when edit mode begins and ends.
class InspectorPresenter {
public:
    virtual ~InspectorPresenter() = default;

    // Makes the inspector window on first use and brings it to the front, editing the store.
    virtual void show(PanelsStore& store) = 0;
    // Hides the inspector window and closes the colour panel it may have opened.
    virtual void hide() = 0;
    // Whether the inspector window is on screen.
    virtual bool isVisible() const = 0;
};
