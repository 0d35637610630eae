#pragma once

#include <QPoint>
#include <Qt>

class QGraphicsSceneMouseEvent;

// A right-click, or a left click with Control (Meta here) held: the click that asks for a
// context menu or, in simple mode, for the editor sheet. It is answered when its button comes
// up. A menu or sheet opened from the press takes the release away from the canvas, and the item
// pressed then keeps the canvas's mouse grab: the next click on any other button still went to
// it.
class SecondaryClick {
public:
    // Whether this press starts a secondary click.
    static bool isSecondary(const QGraphicsSceneMouseEvent* event);

    // Starts a click on a secondary press; false, and nothing started, for any other press.
    bool begin(const QGraphicsSceneMouseEvent* event);
    // For an item that also takes plain clicks: starts a click on a secondary press and ignores
    // presses of buttons other than the left; true for a left press, which the item takes on.
    bool beginWithPrimary(QGraphicsSceneMouseEvent* event);
    // True at the release of the button that started a click, wherever the pointer then is.
    bool end(const QGraphicsSceneMouseEvent* event);
    // Where the click started, on the screen: menus open there.
    QPoint screenPosition() const { return m_screenPosition; }

private:
    Qt::MouseButton m_button = Qt::NoButton;
    QPoint m_screenPosition;
};
