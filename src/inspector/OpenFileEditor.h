#pragma once

#include <QWidget>

class CommandRow;
class PanelsStore;
class QPushButton;

// The Open File action's editor: the file the button opens, by its own path (nothing is
// copied). Choosing or clearing writes at once to every selected button.
class OpenFileEditor : public QWidget {
    Q_OBJECT
public:
    explicit OpenFileEditor(PanelsStore& store, QWidget* parent = nullptr);

    void refresh();
    void chooseFileToOpen();

    CommandRow* fileRow() const { return m_fileRow; }
    QPushButton* chooseButton() const { return m_choose; }

private:
    PanelsStore& m_store;
    CommandRow* m_fileRow = nullptr;
    QPushButton* m_choose = nullptr;
};
