#pragma once

#include <QObject>

#include <functional>

class PanelsStore;

// Shows the selected panel again after every change of the panels or of the selection, and
// once at the start. A change made while it is being shown (a field that writes as it loses
// the focus to a row going away) is shown right after, never inside the showing.
class SelectedPanelWatch : public QObject {
    Q_OBJECT
public:
    SelectedPanelWatch(PanelsStore& store, std::function<void()> show, QObject* parent);

private:
    void showNow();

    std::function<void()> m_show;
    bool m_showing = false;
    bool m_showAgain = false;
};
