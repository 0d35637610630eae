#include "interactive/views/FindingRow.h"

#include "interactive/views/ChoiceButtonGroup.h"
#include "interactive/views/ViewParts.h"

namespace {

// The buttons' values, left to right.
const std::optional<InteractiveSide> sides[] = {InteractiveSide::left, std::nullopt, InteractiveSide::right};

} // namespace

FindingRow::FindingRow(const InteractiveFinding& finding, AnswerBinding<InteractiveSide> selection, QWidget* parent)
    : QWidget(parent), m_selection(std::move(selection))
{
    m_choices = new ChoiceButtonGroup({QStringLiteral("L"), QStringLiteral("—"), QStringLiteral("R")}, QSize(32, 24));
    ViewParts::layOutChoiceRow(this, ViewParts::findingTitle(finding), ViewParts::findingDescription(finding), m_choices);
    connect(m_choices, &ChoiceButtonGroup::tapped, this, [this](int index) { toggle(sides[index]); });
    refresh();
}

void FindingRow::toggle(std::optional<InteractiveSide> side)
{
    m_selection.set(side == m_selection.get() ? std::nullopt : side);
}

void FindingRow::refresh()
{
    const auto current = m_selection.get();
    for (int i = 0; i < 3; ++i) {
        if (sides[i] == current)
            m_choices->setSelectedIndex(i);
    }
}
