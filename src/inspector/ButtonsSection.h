#pragma once

#include <QList>
#include <QWidget>

class InspectorCoordinator;
class PanelsStore;
class QHBoxLayout;
class QLabel;
class QPushButton;
class ReferenceChip;
class SizePresetTile;

// The "Buttons" section: the button commands of edit mode as rows of push buttons (new,
// select, deselect, delete; cut, copy, paste, duplicate; undo, redo), the size presets and
// size matching. Each control calls one store command, which gives its own feedback; what is
// shown and enabled follows the store's values at once.
class ButtonsSection : public QWidget {
    Q_OBJECT
public:
    static constexpr double pasteOffset = 10;
    static constexpr double presetHeight = 20;
    static constexpr double presetGrid = 10;

    ButtonsSection(PanelsStore& store, InspectorCoordinator& coordinator, QWidget* parent = nullptr);

    // "selected/all", for the box's label row; the section keeps it current.
    QLabel* counter() const { return m_counter; }

private:
    QHBoxLayout* toolbarRow();
    QPushButton* addCommand(QHBoxLayout* row, const QString& title, const QString& symbol, void (PanelsStore::*command)());
    void buildEditRows();
    void buildResizeGroup();
    void buildMatchGroup();
    void refresh();
    void refreshMatching();

    PanelsStore& m_store;
    QLabel* m_counter;
    QPushButton* m_selectAll = nullptr;
    QPushButton* m_paste = nullptr;
    QPushButton* m_undo = nullptr;
    QPushButton* m_redo = nullptr;
    // Usable only while something is selected.
    QList<QWidget*> m_needSelection;
    QList<QPushButton*> m_matchButtons;
    QLabel* m_selectedCount = nullptr;
    ReferenceChip* m_chip = nullptr;
    QLabel* m_hint = nullptr;
};
