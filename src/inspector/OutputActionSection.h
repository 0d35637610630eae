#pragma once

#include <QWidget>

class ActionEditor;
class ButtonLabelRow;
class InspectorCoordinator;
class MultiSelectionNotice;
class PanelsStore;
class VisualPicker;

// The content of the inspector's "Output / Action" box: what the selected button shows and
// what it does when clicked. The Label row is always there; below it, with no or one button
// selected, the Visual picker and the action editor, and with several the notice that only
// colours and sizes can be edited then. Its widgets are made once and follow the store in
// place; the texts being edited are loaded again only when the selection changes or the
// section comes on screen.
class OutputActionSection : public QWidget {
    Q_OBJECT
public:
    OutputActionSection(PanelsStore& store, InspectorCoordinator& coordinator, QWidget* parent = nullptr);

    ButtonLabelRow* labelRow() const { return m_labelRow; }
    MultiSelectionNotice* notice() const { return m_notice; }
    VisualPicker* visualPicker() const { return m_picker; }
    ActionEditor* actionEditor() const { return m_actionEditor; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void load();
    void selectionChanged();
    void refresh();
    void showSelectionCount();

    PanelsStore& m_store;
    ButtonLabelRow* m_labelRow = nullptr;
    MultiSelectionNotice* m_notice = nullptr;
    QWidget* m_singleSelection = nullptr;
    VisualPicker* m_picker = nullptr;
    ActionEditor* m_actionEditor = nullptr;
};
