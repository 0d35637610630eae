#pragma once

#include <QSpinBox>

// One counter of a graded finding. Its arrows step the count without leaving the number
// selected, as a stepper does: the count is read at a glance, not typed over. The wheel steps
// it only while it has the keyboard focus.
class GradedCounter : public QSpinBox {
    Q_OBJECT
public:
    explicit GradedCounter(QWidget* parent = nullptr);

    void stepBy(int steps) override;
};
