#include "inspector/QuestionnaireItemRow.h"

#include "inspector/InspectorLabels.h"
#include "inspector/LabelButton.h"
#include "inspector/OneLineLabel.h"
#include "interactive/editors/FormWidgets.h"
#include "model/widgets/SystemFonts.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

QuestionnaireItemRow::QuestionnaireItemRow(QWidget* parent) : QWidget(parent)
{
    QVBoxLayout* column = FormWidgets::stack(this, 0);
    auto* line = new QHBoxLayout;
    line->setContentsMargins(0, 6, 0, 6);
    m_open = makeOpenButton();
    line->addWidget(m_open, 1);
    m_delete = InspectorLabels::symbolButton(QStringLiteral("trash"), Qt::red, 16);
    line->addWidget(m_delete);
    column->addLayout(line);
    column->addWidget(FormWidgets::divider());

    connect(m_open, &QPushButton::clicked, this, [this] { emit openClicked(m_item); });
    connect(m_delete, &QToolButton::clicked, this, [this] { emit deleteClicked(m_item.id); });
}

QPushButton* QuestionnaireItemRow::makeOpenButton()
{
    auto* button = new LabelButton;
    m_text = new OneLineLabel;
    m_text->setFont(SystemFonts::system(13, QFont::DemiBold));
    m_critical = new QLabel(QStringLiteral("Critical"));
    m_critical->setFont(SystemFonts::system(9, QFont::DemiBold));
    m_critical->setStyleSheet(
        QStringLiteral("QLabel { color: white; background: #FF3B30; border-radius: 6px; padding: 1px 6px; }"));
    button->firstLine()->addWidget(m_text);
    button->firstLine()->addWidget(m_critical);
    button->firstLine()->addStretch();
    m_answerType = InspectorLabels::secondary(QString(), SystemFonts::caption());
    button->column()->addWidget(m_answerType);
    return button;
}

void QuestionnaireItemRow::setItem(const QuestionnaireItem& item)
{
    m_item = item;
    InspectorLabels::setText(m_text, item.text);
    m_critical->setVisible(item.isCritical);
    InspectorLabels::setText(m_answerType, item.answerType == QuestionnaireAnswerType::numeric ? QStringLiteral("Numeric")
                                                                                              : QStringLiteral("Yes/No"));
}
