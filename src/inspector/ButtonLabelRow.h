#pragma once

#include <QWidget>

class InspectorCoordinator;
class LineTextField;
class LoadedButtonCommit;
class PanelsStore;
class QLineEdit;

// The Label row: the selected button's label, edited in place and written on Return or when
// the field loses focus, into the button it was loaded from. Usable only while exactly one
// button is selected. A label edit takes no undo step. A label too long to edit here is shown
// read-only and written nowhere.
class ButtonLabelRow : public QWidget {
    Q_OBJECT
public:
    ButtonLabelRow(PanelsStore& store, InspectorCoordinator& coordinator, QWidget* parent = nullptr);
    ~ButtonLabelRow() override;

    // Shows the label of the button now selected, after writing a pending edit into the old one.
    void load();

    QLineEdit* field() const;

private:
    PanelsStore& m_store;
    InspectorCoordinator& m_coordinator;
    LineTextField* m_field = nullptr;
    LoadedButtonCommit* m_commit = nullptr;
};
