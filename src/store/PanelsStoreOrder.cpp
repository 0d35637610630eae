// The order of the panels is the order of the navigation bar; the selected panel moves one
// place at a time, and hidden panels count like any other.

#include "store/PanelsStore.h"

bool PanelsStore::canMoveSelectedPanelLeft() const
{
    const auto index = selectedPanelIndex();
    return index && *index > 0;
}

bool PanelsStore::canMoveSelectedPanelRight() const
{
    const auto index = selectedPanelIndex();
    return index && *index < m_panels.size() - 1;
}

void PanelsStore::moveSelectedPanelLeft()
{
    moveSelectedPanel(-1);
}

void PanelsStore::moveSelectedPanelRight()
{
    moveSelectedPanel(+1);
}

void PanelsStore::moveSelectedPanel(int direction)
{
    if (!m_selectedPanelID) {
        showToast(QStringLiteral("No panel selected"), Toast::Style::info);
        return;
    }
    const auto index = selectedPanelIndex();
    if (!index)
        return;
    const qsizetype neighbour = *index + direction;
    if (neighbour < 0 || neighbour >= m_panels.size()) {
        showToast(direction < 0 ? QStringLiteral("Panel is already first") : QStringLiteral("Panel is already last"),
                  Toast::Style::info);
        return;
    }
    m_panels.swapItemsAt(*index, neighbour);
    emit panelsChanged();
    save();
    showToast(direction < 0 ? QStringLiteral("Moved panel left") : QStringLiteral("Moved panel right"),
              Toast::Style::success);
}
