#pragma once

#include "model/document/InteractivePanelSpec.h"

#include <QWidget>

class FindingsListEditor;
class InspectorCoordinator;
class MultilineTextEditor;
class PanelsStore;
class QCheckBox;
class ScreeningThresholdsEditor;

// The "Findings" box of an interactive panel: the description or attribution, the screening
// thresholds while some finding can be scored against them, the four switches of the running
// panel and its review text, then the findings list. It keeps no copy of the settings: each
// change writes the selected panel's whole sheet definition at once (saving the panels file,
// keystroke by keystroke), and every change in the store is shown in place.
class FindingsSection : public QWidget {
    Q_OBJECT
public:
    FindingsSection(PanelsStore& store, InspectorCoordinator& coordinator, QWidget* parent = nullptr);

    MultilineTextEditor* attributionEditor() const { return m_attribution; }
    QWidget* thresholdsBlock() const { return m_thresholdsBlock; }
    ScreeningThresholdsEditor* thresholdsEditor() const { return m_thresholds; }
    QCheckBox* displayVisualSummaryToggle() const { return m_displayVisualSummary; }
    QCheckBox* hideValuesToggle() const { return m_hideValues; }
    QCheckBox* includeDescriptionToggle() const { return m_includeDescription; }
    QCheckBox* includeRationaleToggle() const { return m_includeRationale; }
    FindingsListEditor* findingsList() const { return m_findings; }

private:
    QWidget* makeThresholdsBlock();
    QCheckBox* makeToggle(const QString& title, const QString& help, bool InteractivePanelSpec::* field);
    void showSelectedPanel();

    PanelsStore& m_store;
    MultilineTextEditor* m_attribution = nullptr;
    QWidget* m_thresholdsBlock = nullptr;
    ScreeningThresholdsEditor* m_thresholds = nullptr;
    QCheckBox* m_displayVisualSummary = nullptr;
    QCheckBox* m_hideValues = nullptr;
    QCheckBox* m_includeDescription = nullptr;
    QCheckBox* m_includeRationale = nullptr;
    FindingsListEditor* m_findings = nullptr;
};
