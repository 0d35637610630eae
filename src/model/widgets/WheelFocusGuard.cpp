#include "model/widgets/WheelFocusGuard.h"

#include <QEvent>
#include <QWidget>

void WheelFocusGuard::install(QWidget* control)
{
    control->setFocusPolicy(Qt::StrongFocus);
    control->installEventFilter(new WheelFocusGuard(control));
}

bool WheelFocusGuard::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Wheel || static_cast<QWidget*>(watched)->hasFocus())
        return false;
    // Ignored, the wheel travels on to the parents, and the first scroll area among them scrolls.
    event->ignore();
    return true;
}
