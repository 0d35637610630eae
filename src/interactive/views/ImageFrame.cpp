#include "interactive/views/ImageFrame.h"

#include <algorithm>

qreal ImageFrame::baseLength(InteractiveImageSize size)
{
    switch (size) {
    case InteractiveImageSize::extraLarge:
        return 340;
    case InteractiveImageSize::large:
        return 240;
    case InteractiveImageSize::medium:
        return 160;
    case InteractiveImageSize::small:
        break;
    }
    return 120;
}

ImageFrame ImageFrame::of(InteractiveImageSize size, ImageAspectRatio aspect)
{
    const qreal b = baseLength(size);
    switch (aspect) {
    case ImageAspectRatio::square:
        return {b, b};
    case ImageAspectRatio::landscape43:
        return {b, b / (4.0 / 3.0)};
    case ImageAspectRatio::portrait34:
        return {0.75 * b, b};
    case ImageAspectRatio::landscape169:
        return {b, b / (16.0 / 9.0)};
    case ImageAspectRatio::portrait916:
        return {0.5625 * b, b};
    case ImageAspectRatio::unconstrained:
        break;
    }
    return {std::nullopt, b};
}

qreal ImageFrame::largestSide(InteractiveImageSize size) const
{
    return std::max(width.value_or(baseLength(size)), height);
}
