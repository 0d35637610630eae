#pragma once

#include "interactive/views/AnswerBinding.h"
#include "model/document/InteractiveFinding.h"

#include <QWidget>

class ChoiceButtonGroup;

// The row of a finding answered by side: "L", "—" and "R". Tapping the chosen side again, or
// "—", clears the choice.
class FindingRow : public QWidget {
    Q_OBJECT
public:
    FindingRow(const InteractiveFinding& finding, AnswerBinding<InteractiveSide> selection, QWidget* parent = nullptr);

    void toggle(std::optional<InteractiveSide> side);
    // Shows the answer the binding holds now.
    void refresh();
    ChoiceButtonGroup* choices() const { return m_choices; }

private:
    AnswerBinding<InteractiveSide> m_selection;
    ChoiceButtonGroup* m_choices;
};
