#pragma once

#include "canvas/SecondaryClick.h"

#include <QGraphicsObject>

#include <functional>

// A transparent layer over the whole canvas, under the buttons: a click on the empty canvas
// runs `onTap`, a right-click or Control-click runs `onSecondaryClick` with the screen point it
// started at. With `onDragChanged` set, a press that moves `dragMinimumDistance` or more is a
// drag instead of a tap: it reports its start and current point in canvas points, then ends
// with `onDragEnded`.
class CanvasBackgroundLayer : public QGraphicsObject {
    Q_OBJECT
public:
    CanvasBackgroundLayer(const QSizeF& size, QGraphicsItem* parent = nullptr);

    std::function<void()> onTap;
    std::function<void(const QPoint& screenPosition)> onSecondaryClick;
    std::function<void(const QPointF& start, const QPointF& current)> onDragChanged;
    std::function<void()> onDragEnded;
    double dragMinimumDistance = 0;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    QSizeF m_size;
    bool m_tapping = false;
    bool m_dragging = false;
    QPointF m_pressPosition;
    SecondaryClick m_secondaryClick;
};
