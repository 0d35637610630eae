#pragma once

#include <QWidget>

class EditorHexSwatchPicker;
class LineTextField;
class PanelsStore;
class QPushButton;
class QVBoxLayout;
class ToastManager;

// The "Panel" section of the inspector: the selected panel's title and accent, its place in
// the order, and new, delete, save, import and export. Every change goes straight to the
// store; the section shows the store's values and keeps no copy of the panel.
class PanelSection : public QWidget {
    Q_OBJECT
public:
    PanelSection(PanelsStore& store, ToastManager& toasts, QWidget* parent = nullptr);

    // Asks before deleting the selected panel; refuses the last one.
    void confirmDeletePanel();
    // Writes the panels file now, and again once the working copy has been committed.
    void saveNow();
    // Saves as above, then offers the selected panel (pictures included) for export.
    void exportSelectedPanel();

private:
    void buildButtonRows(QVBoxLayout* layout);
    void refresh();

    PanelsStore& m_store;
    ToastManager& m_toasts;
    LineTextField* m_title;
    EditorHexSwatchPicker* m_accent;
    QPushButton* m_delete = nullptr;
    QPushButton* m_export = nullptr;
};
