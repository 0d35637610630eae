#include "interactive/editors/LabeledStepper.h"

#include <QBoxLayout>
#include <QLabel>
#include <QToolButton>

#include <algorithm>

LabeledStepper::LabeledStepper(const QString& prefix, qint64 value, qint64 minimum, qint64 maximum, QWidget* parent)
    : QWidget(parent), m_prefix(prefix), m_value(value), m_minimum(minimum), m_maximum(maximum),
      m_label(new QLabel(this)), m_decrement(new QToolButton(this)), m_increment(new QToolButton(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(m_label);
    layout->addSpacing(4);
    layout->addWidget(m_decrement);
    layout->addWidget(m_increment);
    m_decrement->setText(QStringLiteral("\u2212"));
    m_increment->setText(QStringLiteral("+"));
    connect(m_decrement, &QToolButton::clicked, this, [this] { step(-1); });
    connect(m_increment, &QToolButton::clicked, this, [this] { step(1); });
    refresh();
}

QString LabeledStepper::text() const
{
    return m_label->text();
}

void LabeledStepper::setValue(qint64 value)
{
    m_value = value;
    refresh();
}

void LabeledStepper::setSuffix(const QString& suffix)
{
    m_suffix = suffix;
    refresh();
}

void LabeledStepper::step(qint64 delta)
{
    // Checked before adding, so that a value at either end of the 64-bit range cannot overflow;
    // a value given from outside the range steps back into it.
    if (delta > 0 ? m_value >= m_maximum : m_value <= m_minimum)
        return;
    m_value = std::clamp(m_value + delta, m_minimum, m_maximum);
    refresh();
    emit valueChanged(m_value);
}

void LabeledStepper::refresh()
{
    m_label->setText(m_prefix + QString::number(m_value) + m_suffix);
    m_decrement->setEnabled(m_value > m_minimum);
    m_increment->setEnabled(m_value < m_maximum);
}
