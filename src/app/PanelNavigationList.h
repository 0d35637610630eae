#pragma once

#include <QListWidget>

class PanelsStore;

// The titles of the panels shown in navigation, in the store's order; choosing one selects it.
// Expanded it shows up to a handful of rows (and scrolls beyond), collapsed only the row of the
// selected panel.
class PanelNavigationList : public QListWidget {
    Q_OBJECT
public:
    static constexpr int expandedRows = 5;

    explicit PanelNavigationList(PanelsStore& store, QWidget* parent = nullptr);

    bool isExpanded() const { return m_expanded; }
    void setExpanded(bool expanded);

private:
    void rebuild();
    void showSelection();
    void fitHeight();
    void chosen(QListWidgetItem* item);

    PanelsStore& m_store;
    bool m_expanded = true;
    bool m_updating = false;
};
