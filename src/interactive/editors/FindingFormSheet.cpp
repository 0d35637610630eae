#include "interactive/editors/FindingFormSheet.h"

#include "interactive/editors/FormWidgets.h"
#include "interactive/editors/LineTextField.h"
#include "interactive/editors/MultilineTextEditor.h"
#include "model/text/UuidText.h"
#include "model/widgets/ColumnScrollArea.h"
#include "model/widgets/SystemFonts.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

FindingFormSheet::FindingFormSheet(const std::optional<InteractiveFinding>& finding,
                                   const QStringList& availableCategories, SaveHandler onSave, QWidget* parent)
    : EditingSheet(parent), m_finding(finding), m_onSave(std::move(onSave)),
      m_form(FindingForm::seeded(finding, availableCategories))
{
    const FormWidgets::SheetHeader header =
        FormWidgets::layOutSheet(this, title(), QSize(sheetWidth, sheetHeight), makeForm());
    m_cancel = header.cancel;
    m_save = header.save;
    connect(m_save, &QPushButton::clicked, this, &FindingFormSheet::save);
    refresh();
}

QString FindingFormSheet::title() const
{
    return m_finding ? QStringLiteral("Edit Finding") : QStringLiteral("New Finding");
}

QWidget* FindingFormSheet::makeForm()
{
    auto* content = new QWidget;
    QVBoxLayout* form = FormWidgets::formColumn(content);
    addTestSection(form);
    addInputTypeSection(form);
    addCategoriesSection(form);
    addGradedResponsesSection(form);
    addRationaleSection(form);
    form->addStretch();

    return columnScrollArea(content);
}

void FindingFormSheet::addTestSection(QVBoxLayout* form)
{
    QVBoxLayout* section = FormWidgets::addSection(form, QStringLiteral("Test"));
    m_testName = new LineTextField(m_form.testName);
    testNameField()->setPlaceholderText(QStringLiteral("Test name"));
    m_description = new LineTextField(m_form.findingDescription);
    descriptionField()->setPlaceholderText(QStringLiteral("Description"));
    m_critical = new QCheckBox(QStringLiteral("Critical Item"));
    m_critical->setChecked(m_form.isCritical);
    m_critical->setToolTip(QStringLiteral("Counts toward critical fail threshold"));
    section->addWidget(m_testName);
    section->addWidget(m_description);
    section->addWidget(m_critical);

    connect(testNameField(), &QLineEdit::textChanged, this, [this](const QString& text) {
        m_form.testName = text;
        refresh();
    });
    connect(descriptionField(), &QLineEdit::textChanged, this,
            [this](const QString& text) { m_form.findingDescription = text; });
    connect(m_critical, &QCheckBox::toggled, this, [this](bool on) { m_form.isCritical = on; });
}

void FindingFormSheet::addRationaleSection(QVBoxLayout* form)
{
    QVBoxLayout* section = FormWidgets::addSection(form, QStringLiteral("Clinical Rationale (optional)"));
    m_rationale = new MultilineTextEditor(QStringLiteral("Explanation"), m_form.rationale, 44, 120,
                                          SystemFonts::system(13));
    section->addWidget(m_rationale);
    connect(m_rationale, &MultilineTextEditor::textChanged, this, [this](const QString& text) { m_form.rationale = text; });
}

QLineEdit* FindingFormSheet::testNameField() const
{
    return m_testName->lineEdit();
}

QLineEdit* FindingFormSheet::descriptionField() const
{
    return m_description->lineEdit();
}

void FindingFormSheet::save()
{
    m_onSave(m_form.built(m_finding ? m_finding->id : uuidText(QUuid::createUuid())));
}

void FindingFormSheet::applyInputType(int index)
{
    m_form.selectedInputTypeIndex = index;
    m_form.applyInputType(index);
    refresh();
}

QWidget* FindingFormSheet::currentKindEditor() const
{
    return m_kindEditors->currentWidget();
}

void FindingFormSheet::refresh()
{
    m_save->setEnabled(m_form.canSave());
    m_kindEditors->setCurrentIndex(m_form.heldInputTypeIndex());
    m_imageSettings->setVisible(m_form.hasResponseImage());
    if (m_form.gradedResponseKeys() != m_shownGrades)
        rebuildGrades();
}
