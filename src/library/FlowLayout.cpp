#include "library/FlowLayout.h"

#include <algorithm>

FlowLayout::Arrangement FlowLayout::arrange(double widthLimit, const QList<QSizeF>& sizes) const
{
    Arrangement result;
    result.frames.reserve(sizes.size());
    double x = 0;
    double y = 0;
    double rowHeight = 0;
    for (const QSizeF& size : sizes) {
        if (x > 0 && x + size.width() > widthLimit) {
            x = 0;
            y += rowHeight + m_spacing;
            rowHeight = 0;
        }
        result.frames.append(QRectF(QPointF(x, y), size));
        rowHeight = std::max(rowHeight, size.height());
        x += size.width() + m_spacing;
    }
    result.size = QSizeF(widthLimit, y + rowHeight);
    return result;
}

QSizeF FlowLayout::sizeThatFits(std::optional<double> proposedWidth, const QList<QSizeF>& sizes) const
{
    return arrange(proposedWidth.value_or(unspecifiedWidth), sizes).size;
}

QList<QRectF> FlowLayout::placeSubviews(const QRectF& bounds, const QList<QSizeF>& sizes) const
{
    QList<QRectF> frames = arrange(bounds.width(), sizes).frames;
    for (QRectF& frame : frames)
        frame.translate(bounds.topLeft());
    return frames;
}
