#include "inspector/InspectorCoordinator.h"

#include "store/PanelsStore.h"

InspectorCoordinator::InspectorCoordinator(PanelsStore* store, QObject* parent)
    : QObject(parent)
    , m_store(store)
{
}

void InspectorCoordinator::setCornerRadius(double radius)
{
    PanelsStore* store = m_store.data();
    if (!store)
        return;
    store->pushUndo();
    QList<PanelButton> buttons = store->workingButtons();
    const qsizetype count = buttons.size();
    for (qsizetype index = 0; index < count; ++index) {
        if (store->selection().contains(buttons[index].id))
            buttons[index].setCornerRadius(radius);
    }
    store->setWorkingButtons(buttons);
    store->scheduleCommit(0.3);
}
