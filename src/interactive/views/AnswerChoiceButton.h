#pragma once

#include "interactive/views/SelectableButton.h"

// A plain answer button drawn as a rounded box: accent-tinted with an accent outline while it
// stands for the current answer, faintly grey otherwise.
class AnswerChoiceButton : public SelectableButton {
    Q_OBJECT
public:
    enum class Look {
        // The side and yes/no choices: 12 px semibold, corner 6, a 1-point outline.
        choice,
        // The numeric grades: 13 px, semibold when chosen, corner 8, a 2-point outline when chosen.
        grade,
    };

    AnswerChoiceButton(const QString& text, QSize size, Look look, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSize m_size;
    Look m_look;
};
