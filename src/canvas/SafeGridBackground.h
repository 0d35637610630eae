#pragma once

#include <QGraphicsItem>

// The canvas grid: thin faint lines every `step` points across the whole canvas, both borders
// included. It takes no clicks and no hover.
class SafeGridBackground : public QGraphicsItem {
public:
    SafeGridBackground(double step, const QSizeF& size, QGraphicsItem* parent = nullptr);

    double step() const { return m_step; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    double m_step;
    QSizeF m_size;
};
