#pragma once

#include <QList>
#include <QRectF>
#include <QSizeF>

#include <optional>

// Places items left to right at their own sizes and starts a new row when the next one would
// pass the width. An item that exactly fills the rest of a row stays in it; the first item of a
// row never wraps, however wide. Rows share their top edge. Keeps nothing between calls.
class FlowLayout {
public:
    struct Arrangement {
        // Always the whole width limit, never that of the widest row.
        QSizeF size;
        QList<QRectF> frames;
    };

    // The width a layout is measured at when nothing proposes one.
    static constexpr double unspecifiedWidth = 10;

    explicit FlowLayout(double spacing)
        : m_spacing(spacing)
    {
    }

    Arrangement arrange(double widthLimit, const QList<QSizeF>& sizes) const;
    QSizeF sizeThatFits(std::optional<double> proposedWidth, const QList<QSizeF>& sizes) const;
    // The items' frames inside `bounds`.
    QList<QRectF> placeSubviews(const QRectF& bounds, const QList<QSizeF>& sizes) const;

private:
    double m_spacing;
};
