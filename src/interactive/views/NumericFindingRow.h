#pragma once

#include "interactive/views/AnswerBinding.h"
#include "model/document/InteractiveFinding.h"

#include <QList>
#include <QWidget>

class AnswerChoiceButton;
class QPushButton;

// The row of a numeric finding without grade images: the grades 0 to 3 as buttons and "Clear"
// while an answer is set. No other number can be entered here.
class NumericFindingRow : public QWidget {
    Q_OBJECT
public:
    static inline const QString criticalHelp =
        QStringLiteral("Critical item - requires immediate attention if positive");
    static constexpr int gradeCount = 4;

    NumericFindingRow(const InteractiveFinding& finding, AnswerBinding<double> answer, QWidget* parent = nullptr);

    void chooseGrade(int grade);
    void refresh();
    AnswerChoiceButton* gradeButton(int grade) const { return m_grades.at(grade); }
    QPushButton* clearButton() const { return m_clear; }

private:
    AnswerBinding<double> m_answer;
    QList<AnswerChoiceButton*> m_grades;
    QPushButton* m_clear;
};
