#include "interactive/views/YesNoFindingRow.h"

#include "interactive/views/ChoiceButtonGroup.h"
#include "interactive/views/ViewParts.h"

namespace {

const std::optional<bool> answers[] = {true, false, std::nullopt};

} // namespace

YesNoFindingRow::YesNoFindingRow(const InteractiveFinding& finding, AnswerBinding<bool> answer, QWidget* parent)
    : QWidget(parent), m_answer(std::move(answer))
{
    m_choices = new ChoiceButtonGroup({QStringLiteral("Yes"), QStringLiteral("No"), QStringLiteral("—")}, QSize(40, 24));
    ViewParts::layOutChoiceRow(this, ViewParts::titleWithCriticalMarker(finding, criticalHelp),
                               ViewParts::findingDescription(finding), m_choices);
    connect(m_choices, &ChoiceButtonGroup::tapped, this, [this](int index) { toggle(answers[index]); });
    refresh();
}

void YesNoFindingRow::toggle(std::optional<bool> value)
{
    m_answer.set(value == m_answer.get() ? std::nullopt : value);
}

void YesNoFindingRow::refresh()
{
    const auto current = m_answer.get();
    for (int i = 0; i < 3; ++i) {
        if (answers[i] == current)
            m_choices->setSelectedIndex(i);
    }
}
