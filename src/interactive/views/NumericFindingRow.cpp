#include "interactive/views/NumericFindingRow.h"

#include "interactive/views/AnswerChoiceButton.h"
#include "interactive/views/ViewParts.h"
#include "model/widgets/SemanticColors.h"
#include "model/widgets/SystemFonts.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

NumericFindingRow::NumericFindingRow(const InteractiveFinding& finding, AnswerBinding<double> answer, QWidget* parent)
    : QWidget(parent), m_answer(std::move(answer))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 6, 0, 6);
    column->setSpacing(8);
    column->addWidget(ViewParts::titleWithCriticalMarker(finding, criticalHelp));
    if (QWidget* description = ViewParts::findingDescription(finding))
        column->addWidget(description);

    auto* line = new QHBoxLayout;
    line->setSpacing(6);
    for (int grade = 0; grade < gradeCount; ++grade) {
        auto* button = new AnswerChoiceButton(QString::number(grade), QSize(36, 36), AnswerChoiceButton::Look::grade);
        connect(button, &QAbstractButton::clicked, this, [this, grade] { chooseGrade(grade); });
        line->addWidget(button);
        m_grades << button;
    }
    line->addStretch(1);
    m_clear = new QPushButton(QStringLiteral("Clear"));
    m_clear->setFlat(true);
    m_clear->setFont(SystemFonts::caption());
    QPalette secondary = m_clear->palette();
    secondary.setColor(QPalette::ButtonText, SemanticColors::secondaryLabel(secondary));
    m_clear->setPalette(secondary);
    connect(m_clear, &QPushButton::clicked, this, [this] { m_answer.set(std::nullopt); });
    line->addWidget(m_clear);
    column->addLayout(line);
    refresh();
}

void NumericFindingRow::chooseGrade(int grade)
{
    m_answer.set(m_answer.get() == double(grade) ? std::nullopt : std::optional<double>(grade));
}

void NumericFindingRow::refresh()
{
    const auto current = m_answer.get();
    for (int grade = 0; grade < gradeCount; ++grade)
        m_grades.at(grade)->setSelected(current == double(grade));
    m_clear->setVisible(current.has_value());
}
