#pragma once

#include <QGraphicsItem>

// The highlight over the whole canvas while a template is dragged over it in edit mode: a
// dashed accent border with rounded corners, drawn inside the canvas's edge, over a faint
// accent tint. It takes no clicks and lies outside the muted colours.
class DropTargetOverlay : public QGraphicsItem {
public:
    static constexpr double cornerRadius = 12;
    static constexpr double lineWidth = 3;
    static constexpr double tintOpacity = 0.05;

    explicit DropTargetOverlay(const QSizeF& size, QGraphicsItem* parent = nullptr);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QSizeF m_size;
};
