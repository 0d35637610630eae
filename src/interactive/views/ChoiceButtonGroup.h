#pragma once

#include <QList>
#include <QSize>
#include <QStringList>
#include <QWidget>

class AnswerChoiceButton;

// A row of answer buttons, 4 points apart, of which at most one is highlighted; a tap reports
// the button's place and leaves highlighting to the owner, who knows the answer.
class ChoiceButtonGroup : public QWidget {
    Q_OBJECT
public:
    ChoiceButtonGroup(const QStringList& labels, QSize buttonSize, QWidget* parent = nullptr);

    void setSelectedIndex(int index);
    AnswerChoiceButton* button(int index) const { return m_buttons.at(index); }

signals:
    void tapped(int index);

private:
    QList<AnswerChoiceButton*> m_buttons;
};
