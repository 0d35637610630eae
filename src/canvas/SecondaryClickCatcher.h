#pragma once

#include "canvas/SecondaryClick.h"

#include <QGraphicsItem>

#include <functional>

// A transparent layer over a button that claims right-clicks and Control-clicks (Meta here)
// and runs its action when one ends; every other mouse event passes to the button beneath as if
// the layer were not there.
class SecondaryClickCatcher : public QGraphicsItem {
public:
    SecondaryClickCatcher(std::function<void()> action, QGraphicsItem* parent);

    void setAction(std::function<void()> action) { m_action = std::move(action); }
    void setSize(const QSizeF& size);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    std::function<void()> m_action;
    SecondaryClick m_click;
    QSizeF m_size;
};
