#include "model/widgets/SemanticColors.h"

#include <QPalette>

namespace SemanticColors {

QColor withOpacity(QColor color, qreal opacity)
{
    color.setAlphaF(float(color.alphaF() * opacity));
    return color;
}

QColor controlBackground(const QPalette& palette)
{
    return palette.color(QPalette::Base);
}

QColor separator(const QPalette& palette)
{
    return withOpacity(palette.color(QPalette::WindowText), 0.1);
}

QColor primaryLabel(const QPalette& palette)
{
    return palette.color(QPalette::WindowText);
}

QColor secondaryLabel(const QPalette& palette)
{
    return withOpacity(palette.color(QPalette::WindowText), 0.5);
}

QColor tertiaryLabel(const QPalette& palette)
{
    return withOpacity(palette.color(QPalette::WindowText), 0.26);
}

QColor accent(const QPalette& palette)
{
    return palette.color(QPalette::Highlight);
}

} // namespace SemanticColors
