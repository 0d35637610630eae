#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QToolButton;

// A label that holds its value ("Weight: 3", "Refer if 2+ critical fail") beside a pair of minus
// and plus buttons that step the value by one within a range; a button at its end of the range
// is disabled. A value given from outside the range is shown as it is and left alone until a
// button steps it back into the range.
class LabeledStepper : public QWidget {
    Q_OBJECT
public:
    LabeledStepper(const QString& prefix, qint64 value, qint64 minimum, qint64 maximum, QWidget* parent = nullptr);

    qint64 value() const { return m_value; }
    // Shows `value` without reporting it.
    void setValue(qint64 value);
    // Text after the value in the label.
    void setSuffix(const QString& suffix);
    QString text() const;
    QToolButton* decrementButton() const { return m_decrement; }
    QToolButton* incrementButton() const { return m_increment; }

signals:
    void valueChanged(qint64 value);

private:
    void step(qint64 delta);
    void refresh();

    QString m_prefix;
    QString m_suffix;
    qint64 m_value;
    qint64 m_minimum;
    qint64 m_maximum;
    QLabel* m_label = nullptr;
    QToolButton* m_decrement = nullptr;
    QToolButton* m_increment = nullptr;
};
