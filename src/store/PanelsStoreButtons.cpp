// Button commands of the selected panel: add, duplicate, delete, snap to the grid and spread
// apart. Each records an edit-mode undo step before it changes a button; outside edit mode
// they change the panel and save at once, and cannot be undone.

#include "store/PanelsStore.h"

#include "model/document/ButtonTemplate.h"
#include "store/GridSnapping.h"
#include "store/OverlapResolver.h"

#include <algorithm>
#include <cmath>

namespace {

// New buttons from templates are staggered down a diagonal from (50, 50), so that several
// added in a row do not hide one another; after ten near the start it begins again.
double staggeredOrigin(const QList<PanelButton>& buttons)
{
    const auto near = std::count_if(buttons.begin(), buttons.end(), [](const PanelButton& button) {
        return std::abs(button.x - 50) < 100 && std::abs(button.y - 50) < 100;
    });
    return double(near % 10) * 15 + 50;
}

} // namespace

void PanelsStore::addButton(const ButtonTemplate& buttonTemplate)
{
    if (!m_selectedPanelID)
        return;
    pushUndo();
    const QList<PanelButton>* current = targetButtonsToRead();
    const double origin = staggeredOrigin(current ? *current : QList<PanelButton>());
    PanelButton button(QUuid::createUuid(), buttonTemplate.label, origin, origin, newButtonWidth, newButtonHeight);
    button.output = buttonTemplate.output;
    button.colorHex = buttonTemplate.colorHex.value_or(newButtonColorHex);
    button.setTextColorHex(buttonTemplate.textColorHex);
    button.updateCachedColors();
    QList<PanelButton>* buttons = targetButtons();
    if (!buttons)
        return;
    buttons->append(button);
    commitOrSave();
    setSelection({button.id});
}

void PanelsStore::addButton(const QString& label, const QString& output)
{
    if (!m_selectedPanelID)
        return;
    pushUndo();
    PanelButton button(QUuid::createUuid(), label, 50, 50, 100, 40);
    button.output = output;
    const std::optional<PanelDefinition> panel = selectedPanel();
    button.colorHex = panel && panel->accentHex ? *panel->accentHex : newButtonColorHex;
    button.updateCachedColors();
    QList<PanelButton>* buttons = targetButtons();
    if (!buttons)
        return;
    buttons->append(button);
    commitOrSave();
    setSelection({button.id});
}

std::optional<QUuid> PanelsStore::addButton(double width, double height)
{
    if (!m_selectedPanelID || !std::isfinite(width) || !std::isfinite(height))
        return std::nullopt;
    // Written straight into the panel outside edit mode, so the smallest size a commit allows
    // holds here as well.
    PanelButton button(QUuid::createUuid(), QStringLiteral("New"), 20, 20, std::max(width, minimumButtonSize),
                       std::max(height, minimumButtonSize));
    button.colorHex = newButtonColorHex;
    button.updateCachedColors();
    pushUndo();
    QList<PanelButton>* buttons = targetButtons();
    if (!buttons)
        return std::nullopt;
    buttons->append(button);
    commitOrSave();
    setSelection({button.id});
    return button.id;
}

void PanelsStore::duplicateSelection(double offsetX, double offsetY)
{
    if (m_selection.isEmpty() || !std::isfinite(offsetX) || !std::isfinite(offsetY))
        return;
    pushUndo();
    QList<PanelButton>* buttons = targetButtons();
    if (!buttons)
        return;
    const QList<PanelButton> copies = appendDuplicates(*buttons, m_selection, offsetX, offsetY);
    commitOrSave();
    // Of several copies only the last ends up selected.
    if (!copies.isEmpty())
        setSelection({copies.last().id});
}

QList<PanelButton> PanelsStore::appendDuplicates(QList<PanelButton>& buttons, const QSet<QUuid>& ids, double offsetX,
                                                  double offsetY)
{
    QList<PanelButton> copies;
    for (const PanelButton& original : std::as_const(buttons)) {
        if (!ids.contains(original.id))
            continue;
        PanelButton copy = original;
        copy.id = QUuid::createUuid();
        // Copies land on the store's own grid whatever grid the caller works on.
        copy.x = snappedToGrid(original.x + offsetX, gridStep);
        copy.y = snappedToGrid(original.y + offsetY, gridStep);
        copies.append(copy);
    }
    buttons.append(copies);
    return copies;
}

void PanelsStore::deleteSelection()
{
    if (m_selection.isEmpty())
        return;
    pushUndo();
    if (QList<PanelButton>* buttons = targetButtons()) {
        buttons->removeIf([this](const PanelButton& button) { return m_selection.contains(button.id); });
        commitOrSave();
    }
    setSelection({});
    setLastEditedButtonID(std::nullopt);
}

void PanelsStore::snapToGrid(double step)
{
    pushUndo();
    QList<PanelButton>* buttons = targetButtons();
    if (!buttons)
        return;
    for (PanelButton& button : *buttons)
        snapButtonToGrid(button, step, minimumButtonSize);
    commitOrSave();
}

void PanelsStore::removeOverlaps(double gap)
{
    if ((m_isEditing && m_workingButtons.isEmpty()) || !std::isfinite(gap))
        return;
    pushUndo();
    if (QList<PanelButton>* buttons = targetButtons()) {
        OverlapResolver::stack(*buttons, gap);
        commitOrSave();
    }
    showToast(QStringLiteral("Overlaps removed"), Toast::Style::success);
}
