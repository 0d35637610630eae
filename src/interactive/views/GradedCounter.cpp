#include "interactive/views/GradedCounter.h"

#include "model/widgets/WheelFocusGuard.h"

#include <QLineEdit>

GradedCounter::GradedCounter(QWidget* parent) : QSpinBox(parent)
{
    WheelFocusGuard::install(this);
}

void GradedCounter::stepBy(int steps)
{
    QSpinBox::stepBy(steps);
    lineEdit()->deselect();
}
