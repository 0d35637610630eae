#pragma once

#include "model/document/NumericThreshold.h"

#include <QWidget>

class LabeledStepper;
class LineTextField;
class QComboBox;
class QLineEdit;
class QToolButton;

// One screening threshold: its kind, the operator pop-up, a stepper over its whole value and
// the remove button, with the label field below. It shows what it is given and reports each
// edit; the thresholds editor writes them.
class ThresholdRow : public QWidget {
    Q_OBJECT
public:
    enum class Kind { criticalItems, totalScore };

    explicit ThresholdRow(Kind kind, QWidget* parent = nullptr);

    const NumericThreshold& threshold() const { return m_threshold; }
    // Updates the controls in place, without reporting anything: a label being typed keeps
    // its cursor.
    void setThreshold(const NumericThreshold& threshold);

    QComboBox* operatorPicker() const { return m_operator; }
    LabeledStepper* stepper() const { return m_stepper; }
    QToolButton* removeButton() const { return m_remove; }
    QLineEdit* labelField() const;

signals:
    void operatorChosen(NumericOperator op);
    void valueStepped(qint64 value);
    void labelEdited(const QString& label);
    void removeClicked();

private:
    QWidget* makeControls(Kind kind);

    NumericThreshold m_threshold;
    QComboBox* m_operator = nullptr;
    LabeledStepper* m_stepper = nullptr;
    QToolButton* m_remove = nullptr;
    LineTextField* m_label = nullptr;
};
