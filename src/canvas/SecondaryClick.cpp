/*
 * Follows one context-menu click from press to release. begin() remembers the button and screen
 * position, and end() matches a release against that button and clears it, so one press is
 * answered at most once.
 */
#include "canvas/SecondaryClick.h"

#include <QGraphicsSceneMouseEvent>

bool SecondaryClick::isSecondary(const QGraphicsSceneMouseEvent* event)
{
    return event->button() == Qt::RightButton
           || (event->button() == Qt::LeftButton && event->modifiers().testFlag(Qt::MetaModifier));
}

bool SecondaryClick::begin(const QGraphicsSceneMouseEvent* event)
{
    if (!isSecondary(event))
        return false;
    m_button = event->button();
    m_screenPosition = event->screenPos();
    return true;
}

// Compares the button and not the modifiers, so a Control-click still ends when the key is let go
// first.
bool SecondaryClick::end(const QGraphicsSceneMouseEvent* event)
{
    if (m_button == Qt::NoButton || event->button() != m_button)
        return false;
    m_button = Qt::NoButton;
    return true;
}

bool SecondaryClick::beginWithPrimary(QGraphicsSceneMouseEvent* event)
{
    if (begin(event)) {
        // Accepted so that the release reaches the same item; false tells the caller to do nothing
        // more with the press.
        event->accept();
        return false;
    }
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return false;
    }
    event->accept();
    return true;
}
