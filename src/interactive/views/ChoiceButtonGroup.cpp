#include "interactive/views/ChoiceButtonGroup.h"

#include "interactive/views/AnswerChoiceButton.h"

#include <QHBoxLayout>

ChoiceButtonGroup::ChoiceButtonGroup(const QStringList& labels, QSize buttonSize, QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    for (int i = 0; i < labels.size(); ++i) {
        auto* button = new AnswerChoiceButton(labels.at(i), buttonSize, AnswerChoiceButton::Look::choice, this);
        connect(button, &QAbstractButton::clicked, this, [this, i] { emit tapped(i); });
        layout->addWidget(button);
        m_buttons << button;
    }
}

void ChoiceButtonGroup::setSelectedIndex(int index)
{
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons.at(i)->setSelected(i == index);
}
