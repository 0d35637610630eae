#pragma once

#include "interactive/views/AnswerBinding.h"
#include "model/document/InteractiveFinding.h"

#include <QWidget>

class ChoiceButtonGroup;

// The row of a yes/no finding: "Yes", "No" and "—". Tapping the given answer again, or "—",
// clears it.
class YesNoFindingRow : public QWidget {
    Q_OBJECT
public:
    static inline const QString criticalHelp = QStringLiteral("Critical item");

    YesNoFindingRow(const InteractiveFinding& finding, AnswerBinding<bool> answer, QWidget* parent = nullptr);

    void toggle(std::optional<bool> value);
    void refresh();
    ChoiceButtonGroup* choices() const { return m_choices; }

private:
    AnswerBinding<bool> m_answer;
    ChoiceButtonGroup* m_choices;
};
