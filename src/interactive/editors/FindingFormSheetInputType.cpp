// The "Input Type" section of the finding form: the type picker and each kind's editor.
#include "interactive/editors/FindingFormSheet.h"

#include "interactive/editors/FormWidgets.h"
#include "model/widgets/CaptionLabel.h"
#include "interactive/editors/LabeledStepper.h"
#include "interactive/editors/LineTextField.h"
#include "model/widgets/SemanticColors.h"
#include "model/widgets/SystemFonts.h"
#include "model/widgets/UnusedTextMark.h"
#include "model/widgets/WheelFocusGuard.h"
#include "platform/symbols/SymbolImages.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>

namespace {

QHBoxLayout* row(QWidget* owner, int spacing)
{
    auto* layout = new QHBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

} // namespace

void FindingFormSheet::addInputTypeSection(QVBoxLayout* form)
{
    QVBoxLayout* section = FormWidgets::addSection(form, QStringLiteral("Input Type"));
    auto* pickerRow = new QWidget;
    QHBoxLayout* pickerLayout = row(pickerRow, 8);
    pickerLayout->addWidget(new QLabel(QStringLiteral("Type")));
    m_typePicker = new QComboBox;
    m_typePicker->addItems({QStringLiteral("Side Select (L/R)"), QStringLiteral("Graded by Side"),
                            QStringLiteral("Yes/No Question"), QStringLiteral("Numeric Input")});
    m_typePicker->setCurrentIndex(m_form.selectedInputTypeIndex);
    WheelFocusGuard::install(m_typePicker);
    pickerLayout->addWidget(m_typePicker, 1);
    section->addWidget(pickerRow);

    m_kindEditors = new QStackedWidget;
    m_kindEditors->addWidget(captionLabel(QStringLiteral("Simple left/right side selection")));
    m_kindEditors->addWidget(makeGradedEditor());
    m_kindEditors->addWidget(makeYesNoEditor());
    m_kindEditors->addWidget(makeNumericEditor());
    section->addWidget(m_kindEditors);
    // Only the shown page counts for the section's height.
    connect(m_kindEditors, &QStackedWidget::currentChanged, this, [this](int current) {
        for (int index = 0; index < m_kindEditors->count(); ++index)
            m_kindEditors->widget(index)->setSizePolicy(QSizePolicy::Preferred,
                                                        index == current ? QSizePolicy::Preferred : QSizePolicy::Ignored);
        m_kindEditors->adjustSize();
    });
    emit m_kindEditors->currentChanged(m_kindEditors->currentIndex());

    connect(m_typePicker, &QComboBox::currentIndexChanged, this, &FindingFormSheet::applyInputType);
}

QWidget* FindingFormSheet::makeGradedEditor()
{
    auto* editor = new QWidget;
    QVBoxLayout* layout = FormWidgets::stack(editor, 8);
    auto* maxAttempts = new LabeledStepper(QStringLiteral("Max Attempts: "), m_form.maxAttempts, 1, 20);
    layout->addWidget(maxAttempts);
    connect(maxAttempts, &LabeledStepper::valueChanged, this, [this](qint64 attempts) {
        m_form.setMaxAttempts(attempts);
        refresh();
    });

    auto* types = new QWidget;
    QVBoxLayout* typesLayout = FormWidgets::stack(types, 4);
    typesLayout->addWidget(captionLabel(QStringLiteral("Failure Types")));
    auto* rows = new QWidget;
    m_failureTypeRows = FormWidgets::stack(rows, 4);
    typesLayout->addWidget(rows);
    auto* add = new QPushButton(QStringLiteral("Add Failure Type"));
    add->setAutoDefault(false);
    typesLayout->addWidget(add, 0, Qt::AlignLeft);
    layout->addWidget(types);
    connect(add, &QPushButton::clicked, this, [this] {
        m_form.addFailureType();
        rebuildFailureTypes();
        refresh();
    });
    rebuildFailureTypes();
    return editor;
}

void FindingFormSheet::rebuildFailureTypes()
{
    FormWidgets::clear(m_failureTypeRows);
    for (qsizetype position = 0; position < m_form.failureTypes.size(); ++position)
        m_failureTypeRows->addWidget(failureTypeRow(position));
}

QWidget* FindingFormSheet::failureTypeRow(qsizetype position)
{
    const GradedFailureType& type = m_form.failureTypes[position];
    auto* line = new QWidget;
    line->setObjectName(QStringLiteral("failureTypeRow"));
    QHBoxLayout* layout = row(line, 8);
    auto* label = new LineTextField(type.label);
    label->lineEdit()->setPlaceholderText(QStringLiteral("Label"));
    label->setMaximumWidth(150);
    auto* weight = new LabeledStepper(QStringLiteral("Weight: "), type.weight, 1, 5);
    layout->addWidget(label);
    layout->addWidget(weight);
    layout->addStretch();
    connect(label->lineEdit(), &QLineEdit::textChanged, this, [this, position](const QString& text) {
        m_form.setFailureTypeLabel(position, text);
        refresh();
    });
    connect(weight, &LabeledStepper::valueChanged, this, [this, position](qint64 value) {
        m_form.setFailureTypeWeight(position, value);
        refresh();
    });
    if (m_form.failureTypes.size() >= 2) {
        QToolButton* remove = FormWidgets::symbolButton(QStringLiteral("trash"), QColor(255, 59, 48), QString());
        remove->setObjectName(QStringLiteral("removeFailureType"));
        layout->addWidget(remove);
        connect(remove, &QToolButton::clicked, this, [this, position] {
            m_form.removeFailureType(position);
            rebuildFailureTypes();
            refresh();
        });
    }
    return line;
}

QWidget* FindingFormSheet::makeYesNoEditor()
{
    auto* editor = new QWidget;
    QHBoxLayout* layout = row(editor, 8);
    layout->addWidget(new QLabel(QStringLiteral("Flags When")));
    auto* picker = new QComboBox;
    picker->setObjectName(QStringLiteral("flagsWhen"));
    const QList<std::pair<QString, int>> choices = {
        {QStringLiteral("Any Answer"), FindingForm::anyAnswer}, {QStringLiteral("Yes"), 1}, {QStringLiteral("No"), 0}};
    for (const auto& [text, failsOn] : choices) {
        picker->addItem(text, failsOn);
        if (failsOn == m_form.yesNoFailsOn)
            picker->setCurrentIndex(picker->count() - 1);
    }
    WheelFocusGuard::install(picker);
    layout->addWidget(picker, 1);
    connect(picker, &QComboBox::currentIndexChanged, this, [this, picker] {
        m_form.setYesNoFailsOn(picker->currentData().toInt());
        refresh();
    });
    return editor;
}

QWidget* FindingFormSheet::makeNumericEditor()
{
    auto* editor = new QWidget;
    QVBoxLayout* layout = FormWidgets::stack(editor, 10);

    auto* reverse = new QWidget;
    QVBoxLayout* reverseLayout = FormWidgets::stack(reverse, 2);
    auto* toggle = new QCheckBox(QStringLiteral("Reverse Score"));
    toggle->setObjectName(QStringLiteral("reverseScore"));
    toggle->setChecked(m_form.reverseScore);
    reverseLayout->addWidget(toggle);
    reverseLayout->addWidget(captionLabel(QStringLiteral("Contribution = max grade \u2212 selected value")));
    layout->addWidget(reverse);
    connect(toggle, &QCheckBox::toggled, this, [this](bool on) { m_form.reverseScore = on; });

    layout->addWidget(FormWidgets::divider());
    QLabel* heading = captionLabel(QStringLiteral("Auto-flag thresholds"));
    heading->setFont(SystemFonts::caption(QFont::DemiBold));
    layout->addWidget(heading);

    auto* rows = new QWidget;
    m_thresholdRows = FormWidgets::stack(rows, 6);
    layout->addWidget(rows);
    auto* add = new QPushButton(QStringLiteral("Add Threshold"));
    add->setFlat(true);
    add->setAutoDefault(false);
    add->setFont(SystemFonts::caption());
    add->setIcon(QIcon(SymbolImages::pixmap(QStringLiteral("plus"), QSize(12, 12),
                                            SemanticColors::accent(add->palette()), add->devicePixelRatioF())));
    layout->addWidget(add, 0, Qt::AlignLeft);
    connect(add, &QPushButton::clicked, this, [this] {
        m_form.addThreshold();
        rebuildThresholds();
        refresh();
    });
    rebuildThresholds();
    return editor;
}

void FindingFormSheet::rebuildThresholds()
{
    FormWidgets::clear(m_thresholdRows);
    if (m_form.numericThresholds.isEmpty())
        m_thresholdRows->addWidget(captionLabel(QStringLiteral("No thresholds \u2014 finding never auto-flags.")));
    for (const NumericThreshold& threshold : std::as_const(m_form.numericThresholds))
        m_thresholdRows->addWidget(thresholdRow(threshold));
}

QWidget* FindingFormSheet::thresholdRow(const NumericThreshold& threshold)
{
    auto* line = new QWidget;
    line->setObjectName(QStringLiteral("thresholdRow"));
    QHBoxLayout* layout = row(line, 8);
    layout->addWidget(captionLabel(QStringLiteral("Flag when value is")));
    auto* op = new QComboBox;
    op->setMaximumWidth(170);
    for (NumericOperator each : allNumericOperators()) {
        op->addItem(displayLabel(each), int(each));
        if (each == threshold.op)
            op->setCurrentIndex(op->count() - 1);
    }
    WheelFocusGuard::install(op);
    auto* value = new QLineEdit(m_form.thresholdText(threshold.id));
    value->setPlaceholderText(QStringLiteral("enter value"));
    UnusedTextMark::set(value, !m_form.thresholdTextIsUsed(threshold.id));
    QToolButton* remove = FormWidgets::symbolButton(QStringLiteral("minus.circle.fill"), QColor(255, 59, 48), QString());
    remove->setObjectName(QStringLiteral("removeThreshold"));
    layout->addWidget(op);
    layout->addWidget(value, 1);
    layout->addWidget(remove);

    const QUuid id = threshold.id;
    connect(op, &QComboBox::currentIndexChanged, this, [this, id, op] {
        m_form.setThresholdOperator(id, NumericOperator(op->currentData().toInt()));
        refresh();
    });
    connect(value, &QLineEdit::textChanged, this, [this, id, value](const QString& text) {
        m_form.setThresholdText(id, text);
        UnusedTextMark::set(value, !m_form.thresholdTextIsUsed(id));
        refresh();
    });
    connect(remove, &QToolButton::clicked, this, [this, id] {
        m_form.removeThreshold(id);
        rebuildThresholds();
        refresh();
    });
    return line;
}
