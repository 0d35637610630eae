#pragma once

#include "model/settings/SettingsEnums.h"

#include <QtGlobal>

#include <optional>

// The frame a graded-response or reference image is drawn in: a height always, a width unless
// the image keeps its own proportions.
struct ImageFrame {
    std::optional<qreal> width;
    qreal height = 0;

    static qreal baseLength(InteractiveImageSize size);
    static ImageFrame of(InteractiveImageSize size, ImageAspectRatio aspect);
    // The widest a grid cell may grow: the larger side, the base length standing in for a free width.
    qreal largestSide(InteractiveImageSize size) const;
};
