#pragma once

#include "app/InspectorPresenter.h"

// An inspector that only counts how often it was shown and hidden, and is on screen after a
// show until the next hide.
class RecordingInspector final : public InspectorPresenter {
public:
    void show(PanelsStore&) override
    {
        ++shows;
        visible = true;
    }
    void hide() override
    {
        ++hides;
        visible = false;
    }
    bool isVisible() const override { return visible; }

    int shows = 0;
    int hides = 0;
    bool visible = false;
};
