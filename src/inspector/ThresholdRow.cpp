#include "inspector/ThresholdRow.h"

#include "inspector/InspectorLabels.h"
#include "interactive/ClampedArithmetic.h"
#include "interactive/editors/FormWidgets.h"
#include "interactive/editors/LabeledStepper.h"
#include "interactive/editors/LineTextField.h"
#include "model/widgets/SystemFonts.h"
#include "model/widgets/WheelFocusGuard.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolButton>

namespace {

struct KindLook {
    QString symbol;
    QColor tint;
    QString text;
    qint64 minimum;
    qint64 maximum;
};

KindLook lookOf(ThresholdRow::Kind kind)
{
    if (kind == ThresholdRow::Kind::criticalItems)
        return {QStringLiteral("exclamationmark.triangle.fill"), QColor(255, 149, 0), QStringLiteral("Critical items"), 1,
                50};
    return {QStringLiteral("sum"), QColor(0, 122, 255), QStringLiteral("Total score"), 0, 200};
}

} // namespace

ThresholdRow::ThresholdRow(Kind kind, QWidget* parent) : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(3);
    column->addWidget(makeControls(kind));

    m_label = new LineTextField;
    labelField()->setPlaceholderText(QStringLiteral("Label (e.g. Normal, Possible, Likely)"));
    labelField()->setFont(SystemFonts::caption());
    column->addWidget(m_label);

    connect(m_operator, &QComboBox::activated, this,
            [this](int index) { emit operatorChosen(allNumericOperators().at(index)); });
    connect(m_stepper, &LabeledStepper::valueChanged, this, &ThresholdRow::valueStepped);
    connect(m_remove, &QToolButton::clicked, this, &ThresholdRow::removeClicked);
    connect(labelField(), &QLineEdit::textEdited, this, &ThresholdRow::labelEdited);
    setThreshold(m_threshold);
}

QWidget* ThresholdRow::makeControls(Kind kind)
{
    const KindLook look = lookOf(kind);
    auto* controls = new QWidget;
    auto* row = new QHBoxLayout(controls);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(InspectorLabels::symbol(look.symbol, look.tint, 10, SystemFonts::symbolBox(10)));
    auto* kindText = new QLabel(look.text);
    kindText->setFont(SystemFonts::caption());
    row->addWidget(kindText);

    m_operator = new QComboBox;
    for (NumericOperator op : allNumericOperators())
        m_operator->addItem(displayLabel(op));
    m_operator->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_operator->setFont(SystemFonts::caption());
    WheelFocusGuard::install(m_operator);
    row->addWidget(m_operator);

    m_stepper = new LabeledStepper(QString(), 0, look.minimum, look.maximum);
    m_stepper->setFont(SystemFonts::caption());
    row->addWidget(m_stepper);

    m_remove = InspectorLabels::symbolButton(QStringLiteral("minus.circle.fill"), Qt::red, SystemFonts::symbolBox(10));
    row->addWidget(m_remove);
    row->addStretch();
    return controls;
}

void ThresholdRow::setThreshold(const NumericThreshold& threshold)
{
    m_threshold = threshold;
    const int operatorIndex = int(allNumericOperators().indexOf(threshold.op));
    if (m_operator->currentIndex() != operatorIndex) {
        const QSignalBlocker blocker(m_operator);
        m_operator->setCurrentIndex(operatorIndex);
    }
    // Only shown truncated: the stored value stays as it is until the stepper is used.
    const qint64 whole = truncatedToInteger(threshold.value);
    if (m_stepper->value() != whole)
        m_stepper->setValue(whole);
    m_label->setText(threshold.label);
}

QLineEdit* ThresholdRow::labelField() const
{
    return m_label->lineEdit();
}
