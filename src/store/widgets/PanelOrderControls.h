#pragma once

#include <QWidget>

class PanelsStore;
class QLabel;
class QPushButton;

// Moves the selected panel one place left or right in the panel order, hidden panels counted,
// and shows where it stands. The store does the moving, saving and telling; this view only
// reads it and follows every change it announces.
class PanelOrderControls : public QWidget {
    Q_OBJECT
public:
    explicit PanelOrderControls(PanelsStore& store, QWidget* parent = nullptr);

private:
    QPushButton* makeButton(const QString& title, const QString& symbol);
    void refresh();

    PanelsStore& m_store;
    QLabel* m_position;
    QPushButton* m_left;
    QPushButton* m_right;
};
