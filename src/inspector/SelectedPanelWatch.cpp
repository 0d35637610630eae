#include "inspector/SelectedPanelWatch.h"

#include "store/PanelsStore.h"

SelectedPanelWatch::SelectedPanelWatch(PanelsStore& store, std::function<void()> show, QObject* parent)
    : QObject(parent), m_show(std::move(show))
{
    connect(&store, &PanelsStore::panelsChanged, this, &SelectedPanelWatch::showNow);
    connect(&store, &PanelsStore::selectedPanelIDChanged, this, &SelectedPanelWatch::showNow);
    showNow();
}

void SelectedPanelWatch::showNow()
{
    if (m_showing) {
        m_showAgain = true;
        return;
    }
    m_showing = true;
    do {
        m_showAgain = false;
        m_show();
    } while (m_showAgain);
    m_showing = false;
}
