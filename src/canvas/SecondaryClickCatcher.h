#pragma once

#include <QGraphicsItem>

#include <functional>

class QGraphicsSceneMouseEvent;

// A transparent layer over a button that claims right-clicks and Control-clicks (Meta here)
// and runs its action on them; every other mouse event passes to the button beneath as if the
// layer were not there.
class SecondaryClickCatcher : public QGraphicsItem {
public:
    SecondaryClickCatcher(std::function<void()> action, QGraphicsItem* parent);

    // A right-button press, or a left-button press with Control (Meta) held: the clicks that
    // ask for a context menu.
    static bool isSecondaryClick(const QGraphicsSceneMouseEvent* event);

    void setAction(std::function<void()> action) { m_action = std::move(action); }
    void setSize(const QSizeF& size);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;

private:
    std::function<void()> m_action;
    QSizeF m_size;
};
