#include "interactive/editors/QuestionnaireItemFormSheet.h"

#include "interactive/editors/FormWidgets.h"
#include "interactive/editors/MultilineTextEditor.h"
#include "interactive/editors/SegmentedPicker.h"
#include "model/text/UuidText.h"
#include "model/widgets/SystemFonts.h"
#include "model/widgets/UnusedTextMark.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextDocument>

namespace {

// The height of `lines` lines of `font` in the question field.
qreal linesHeight(const QFont& font, int lines)
{
    return QFontMetrics(font).lineSpacing() * lines + 2 * QTextDocument().documentMargin();
}

// A bound's field in a row under its title, which stays readable once the field is filled.
QLineEdit* boundField(const QString& title, const QString& text)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(title));
    auto* field = new QLineEdit(text, row);
    field->setPlaceholderText(title);
    layout->addWidget(field, 1);
    return field;
}

} // namespace

QuestionnaireItemFormSheet::QuestionnaireItemFormSheet(const std::optional<QuestionnaireItem>& item,
                                                       SaveHandler onSave, QWidget* parent)
    : EditingSheet(parent), m_item(item), m_onSave(std::move(onSave)), m_form(QuestionnaireItemForm::seeded(item))
{
    const FormWidgets::SheetHeader header =
        FormWidgets::layOutSheet(this, title(), QSize(sheetWidth, sheetHeight), makeForm());
    m_cancel = header.cancel;
    m_save = header.save;
    connect(m_save, &QPushButton::clicked, this, &QuestionnaireItemFormSheet::save);
    refresh();
}

QString QuestionnaireItemFormSheet::title() const
{
    return m_item ? QStringLiteral("Edit Item") : QStringLiteral("New Item");
}

QWidget* QuestionnaireItemFormSheet::makeForm()
{
    auto* content = new QWidget;
    QVBoxLayout* form = FormWidgets::formColumn(content);

    QVBoxLayout* itemSection = FormWidgets::addSection(form, QStringLiteral("Item"));
    const QFont font = SystemFonts::system(13);
    m_question = new MultilineTextEditor(QStringLiteral("Question text"), m_form.text, linesHeight(font, 2),
                                         linesHeight(font, 4), font);
    m_critical = new QCheckBox(QStringLiteral("Critical item"));
    m_critical->setChecked(m_form.isCritical);
    itemSection->addWidget(m_question);
    itemSection->addWidget(m_critical);

    QVBoxLayout* answerSection = FormWidgets::addSection(form, QStringLiteral("Answer Type"));
    m_type = new SegmentedPicker(QStringLiteral("Type"), {QStringLiteral("Yes / No"), QStringLiteral("Numeric")},
                                 m_form.answerType == QuestionnaireAnswerType::yesNo ? 0 : 1);
    m_atOrAbove = boundField(QStringLiteral("Flag if at or above (optional)"), m_form.flagAtOrAbove);
    m_atOrBelow = boundField(QStringLiteral("Flag if at or below (optional)"), m_form.flagAtOrBelow);
    m_fail = new SegmentedPicker(QStringLiteral("Counts as a fail"), {QStringLiteral("Yes"), QStringLiteral("No")},
                                 m_form.failingAnswer ? 0 : 1);
    for (QWidget* control : {static_cast<QWidget*>(m_type), m_atOrAbove->parentWidget(), m_atOrBelow->parentWidget(),
                             static_cast<QWidget*>(m_fail)})
        answerSection->addWidget(control);
    form->addStretch();

    connect(m_question, &MultilineTextEditor::textChanged, this, [this](const QString& text) {
        m_form.text = text;
        refresh();
    });
    connect(m_critical, &QCheckBox::toggled, this, [this](bool on) { m_form.isCritical = on; });
    connect(m_type, &SegmentedPicker::currentChanged, this, [this](int index) {
        m_form.answerType = index == 0 ? QuestionnaireAnswerType::yesNo : QuestionnaireAnswerType::numeric;
        refresh();
    });
    connect(m_fail, &SegmentedPicker::currentChanged, this, [this](int index) { m_form.failingAnswer = index == 0; });
    connect(m_atOrAbove, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_form.flagAtOrAbove = text;
        UnusedTextMark::set(m_atOrAbove, !QuestionnaireItemForm::boundIsUsed(text));
    });
    connect(m_atOrBelow, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_form.flagAtOrBelow = text;
        UnusedTextMark::set(m_atOrBelow, !QuestionnaireItemForm::boundIsUsed(text));
    });
    return content;
}

void QuestionnaireItemFormSheet::save()
{
    m_onSave(m_form.built(m_item ? m_item->id : uuidText(QUuid::createUuid())));
}

void QuestionnaireItemFormSheet::refresh()
{
    m_save->setEnabled(m_form.canSave());
    const bool numeric = m_form.answerType == QuestionnaireAnswerType::numeric;
    m_atOrAbove->parentWidget()->setVisible(numeric);
    m_atOrBelow->parentWidget()->setVisible(numeric);
    m_fail->setVisible(!numeric);
}
