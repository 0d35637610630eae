#pragma once

#include <QObject>

class QWidget;

// Keeps the mouse wheel from changing a value by accident. A counter, slider or picker that the
// pointer passes over while the user scrolls a list takes the wheel only once it holds the
// keyboard focus (clicked or tabbed into); until then the wheel goes on to the list around it.
// The wheel no longer gives such a control the focus either, or the first turn would.
class WheelFocusGuard : public QObject {
    Q_OBJECT
public:
    static void install(QWidget* control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};
