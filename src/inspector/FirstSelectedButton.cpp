/*
 * Resolves the store's selection to a working button. The other functions all go through
 * firstSelectedButton, so a selected id without a working button counts as no button everywhere.
 */
#include "inspector/FirstSelectedButton.h"

#include "store/PanelsStore.h"

std::optional<PanelButton> firstSelectedButton(const PanelsStore& store)
{
    if (store.selection().isEmpty())
        return std::nullopt;
    // First in the selection's own iteration order, which need not be the order of the working
    // buttons.
    const QUuid first = *store.selection().cbegin();
    for (const PanelButton& button : store.workingButtons()) {
        if (button.id == first)
            return button;
    }
    return std::nullopt;
}

QString firstSelectedOutput(const PanelsStore& store)
{
    const std::optional<PanelButton> first = firstSelectedButton(store);
    return first ? first->output.value_or(QString()) : QString();
}

QString firstSelectedImagePath(const PanelsStore& store)
{
    const std::optional<PanelButton> first = firstSelectedButton(store);
    return first ? first->imagePath().value_or(QString()) : QString();
}

std::optional<QUuid> soleSelectedButtonID(const PanelsStore& store)
{
    if (store.selection().size() != 1)
        return std::nullopt;
    // The lookup confirms that the single selected id still belongs to a working button.
    if (const std::optional<PanelButton> button = firstSelectedButton(store))
        return button->id;
    return std::nullopt;
}
