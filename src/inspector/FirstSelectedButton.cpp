#include "inspector/FirstSelectedButton.h"

#include "store/PanelsStore.h"

std::optional<PanelButton> firstSelectedButton(const PanelsStore& store)
{
    if (store.selection().isEmpty())
        return std::nullopt;
    const QUuid first = *store.selection().cbegin();
    for (const PanelButton& button : store.workingButtons()) {
        if (button.id == first)
            return button;
    }
    return std::nullopt;
}
