#pragma once

#include "interactive/views/InteractiveFindingsPanelView.h"
#include "model/document/PanelDefinition.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class Clock;
class QLayout;
class PanelsStore;
class SettingsManager;

// What stands in place of the button canvas for an interactive or questionnaire panel: its
// panel view, on the questionnaire's converted sheet definition until that is stored, or a notice
// that the panel has no content, with a way to repair an interactive panel.
class InteractivePanelHost : public QWidget {
    Q_OBJECT
public:
    enum class Content { nothing, panelView, convertedQuestionnaire, notice, noticeWithRepair };

    static inline const QString missingSpecificationText =
        QStringLiteral("This interactive panel is missing its specification.");

    InteractivePanelHost(PanelsStore& store, SettingsManager& settings, Clock& clock, QWidget* parent = nullptr);

    // Chooses the content again for the panel as the store holds it now; the same panel in the
    // same case keeps its view and answers.
    void showPanel(const std::optional<PanelDefinition>& panel);
    static Content contentFor(const PanelDefinition& panel);
    Content content() const { return m_content; }
    InteractiveFindingsPanelView* panelView() const { return m_view; }
    void repairPanel();

private:
    void replaceContent(QWidget* widget);
    QWidget* missingSpecificationView(const PanelDefinition& panel, bool repairable);
    // How to get the sheet back, and the "Repair Panel" button.
    QLayout* repairSection(const QString& quotedTitle);
    void persistConvertedSpec(const QString& panelID, const InteractivePanelSpec& spec);

    PanelsStore& m_store;
    SettingsManager& m_settings;
    Clock& m_clock;
    Content m_content = Content::nothing;
    QString m_panelID;
    QPointer<QWidget> m_current;
    QPointer<InteractiveFindingsPanelView> m_view;
};
