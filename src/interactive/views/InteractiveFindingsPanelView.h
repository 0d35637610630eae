#pragma once

#include "interactive/views/SheetCard.h"
#include "model/document/PanelDefinition.h"
#include "platform/clock/ScheduledTask.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

class BalanceBarRow;
class Clock;
class FindingsList;
class InteractiveFindingsViewModel;
class PanelsStore;
class QCheckBox;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class ScoreStrip;
class SettingsManager;


// The running form of an interactive or questionnaire panel: a row per finding, the grade
// images with their score, the balance bars, and the rationale, auto-scroll, reset and review
// controls. The answers live in its view model, which outlives a newer copy of the panel.
class InteractiveFindingsPanelView : public QWidget {
    Q_OBJECT
public:
    static constexpr auto scrollDelay = std::chrono::milliseconds(150);
    static constexpr int scrollDuration = 350;

    InteractiveFindingsPanelView(const PanelDefinition& panel, const InteractivePanelSpec& spec, PanelsStore& store,
                                 SettingsManager& settings, Clock& clock, QWidget* parent = nullptr);
    ~InteractiveFindingsPanelView() override;

    // A newer copy of the same panel: an edit of its sheet definition or title made elsewhere is
    // taken in and the answers stay.
    void setPanel(const PanelDefinition& panel);
    InteractiveFindingsViewModel& viewModel() const { return *m_viewModel; }
    FindingsList* findingsList() const { return m_list; }
    ScoreStrip* scoreStrip() const { return m_strip; }
    const QList<BalanceBarRow*>& balanceBars() const { return m_bars; }
    // The card over the view, or none.
    SheetCard* card() const { return m_card; }
    bool isAnswered(const InteractiveFinding& finding) const;
    void beginReview();
    void insertReviewText(const QString& text);

signals:
    // The view has scrolled the finding's entry into view after an answer.
    void scrolledToFinding(const QString& findingID);
    void firstShown();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* makeControls();
    void rebuild();
    void addReferenceImage(QVBoxLayout* column);
    void addGradedBlock(QVBoxLayout* column);
    void addBalanceBars(QVBoxLayout* column);
    void addRevealButton(QVBoxLayout* column);
    void specChanged();
    void answersChanged();
    void updateCard();
    QWidget* summarySheet();
    QWidget* rationaleSheet();
    bool valuesVisible() const;
    template <typename T>
    void watchAnswers(const QHash<QString, T>& now, QHash<QString, T>& before);
    void scrollToNextUnanswered(const QString& changedID);
    void scrollTo(const QString& findingID);

    PanelDefinition m_panel;
    PanelsStore& m_store;
    SettingsManager& m_settings;
    Clock& m_clock;
    std::unique_ptr<InteractiveFindingsViewModel> m_viewModel;
    bool m_showingSummary = false;
    bool m_showingRationale = false;
    bool m_revealingScore = false;
    bool m_autoScroll = true;
    bool m_hasAppeared = false;
    bool m_hidesValues;

    QScrollArea* m_scroll;
    FindingsList* m_list = nullptr;
    ScoreStrip* m_strip = nullptr;
    QList<BalanceBarRow*> m_bars;
    QWidget* m_barsBox = nullptr;
    QPushButton* m_reset;
    QPushButton* m_review;
    QCheckBox* m_autoScrollBox;
    QPointer<SheetCard> m_card;
    QHash<QString, InteractiveSide> m_lastSelections;
    QHash<QString, bool> m_lastYesNo;
    QHash<QString, double> m_lastNumbers;
    std::vector<ScheduledTask> m_scheduledScrolls;
};
