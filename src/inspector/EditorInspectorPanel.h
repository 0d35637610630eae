#pragma once

#include <QList>
#include <QScrollArea>

class InspectorCoordinator;
class InspectorSectionBox;
class PanelSection;
class PanelsStore;
class ToastManager;

// What the inspector window shows: one scrolling column of group boxes, "Panel" first, then
// the boxes that fit the kind of the selected panel. The boxes are made once and only shown or
// hidden, so a field being typed in is never rebuilt under the caret.
class EditorInspectorPanel : public QScrollArea {
    Q_OBJECT
public:
    EditorInspectorPanel(PanelsStore& store, InspectorCoordinator& coordinator, ToastManager& toasts,
                         QWidget* parent = nullptr);

    PanelSection* panelSection() const { return m_panelSection; }
    // The titles of the boxes on show, top to bottom.
    QStringList shownSections() const;
    // The box with that title, shown or not; none for an unknown title.
    InspectorSectionBox* section(const QString& title) const;

private:
    InspectorSectionBox* addBox(InspectorSectionBox* box);
    void showSectionsForKind();

    PanelsStore& m_store;
    PanelSection* m_panelSection;
    QList<InspectorSectionBox*> m_boxes;
    QList<InspectorSectionBox*> m_interactiveBoxes;
    QList<InspectorSectionBox*> m_questionnaireBoxes;
    QList<InspectorSectionBox*> m_standardBoxes;
};
