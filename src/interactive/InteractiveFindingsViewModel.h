#pragma once

#include "interactive/CategoryFindings.h"
#include "interactive/CategoryTally.h"
#include "interactive/ReviewTextSwitches.h"
#include "model/document/InteractivePanelSpec.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <functional>
#include <optional>
#include <utility>

class CategoryIndex;

// Everything that changes while an interactive panel is being answered: its sheet definition and
// the four stores of answers, with the scoring and the review text worked out from them. Nothing
// is cached, so every result matches the answers as they are at that moment. Answers live only
// in memory and are keyed by finding id; answers to findings no longer in the sheet definition
// stay until reset() and count for nothing, because scoring walks the sheet definition's findings.
// Each published property signals every assignment, also of an unchanged value. Main thread only.
class InteractiveFindingsViewModel final : public QObject {
    Q_OBJECT
public:
    // What one answer adds to one implication's category.
    struct ScoredContribution {
        QUuid id;
        InteractiveFinding finding;
        QString category;
        // The side the answer is attributed to, and the side it counts for after the rule.
        InteractiveSide selectedSide = InteractiveSide::right;
        InteractiveSide side = InteractiveSide::right;
        qint64 weight = 0;
        QString detail;
    };
    // One balance bar: the summed weights per side and how many findings can feed the bar.
    struct CategoryBalance {
        QString category;
        qint64 left = 0;
        qint64 right = 0;
        qint64 totalAvailable = 0;

        bool operator==(const CategoryBalance& other) const = default;
    };
    using SpecCallback = std::function<void(const InteractivePanelSpec&)>;

    InteractiveFindingsViewModel(const QString& panelTitle, const InteractivePanelSpec& spec,
                                 QObject* parent = nullptr);

    // The panel's title as it is now: it heads the review text, so a panel renamed while its
    // view is shown is reviewed under its new title. The panel view hands it every new title.
    const QString& panelTitle() const { return m_panelTitle; }
    void setPanelTitle(const QString& title) { m_panelTitle = title; }

    // Published. updateSpec() is the only way to change it; it keeps every answer and then
    // hands the stored sheet definition to the installed callback.
    const InteractivePanelSpec& spec() const { return m_spec; }
    void updateSpec(const InteractivePanelSpec& spec);
    // Replaces the previous callback; none is installed at first.
    void setOnSpecChanged(SpecCallback callback);
    // For the panel view when the store's copy of the sheet definition changes: takes it through
    // updateSpec() only when it differs from spec(). The store answers every update with a new
    // copy, so this is where the round trip ends; NaN threshold values count as the same here,
    // or the round trip would never end.
    bool adoptStoredSpec(const InteractivePanelSpec& stored);

    // Published answer stores; each setter is one change of the whole store.
    const QHash<QString, InteractiveSide>& selections() const { return m_selections; }
    void setSelections(const QHash<QString, InteractiveSide>& selections);
    // Keyed by gradedKey(); a count below 1 counts as none.
    const QHash<QString, qint64>& gradedCounts() const { return m_gradedCounts; }
    void setGradedCounts(const QHash<QString, qint64>& counts);
    const QHash<QString, bool>& yesNoAnswers() const { return m_yesNoAnswers; }
    void setYesNoAnswers(const QHash<QString, bool>& answers);
    const QHash<QString, double>& numericAnswers() const { return m_numericAnswers; }
    void setNumericAnswers(const QHash<QString, double>& answers);

    std::optional<InteractiveSide> selection(const InteractiveFinding& finding) const;
    // The finding id, "|", "L" or "R", "|" and the failure type's id.
    static QString gradedKey(const QString& findingID, InteractiveSide side, const QString& failureTypeID);
    // 0 when nothing is stored under the key.
    qint64 gradedCount(const QString& findingID, InteractiveSide side, const QString& failureTypeID) const;
    // Empties the four stores, each as one change; the sheet definition stays.
    void reset();
    bool hasAnswers() const;

    // Scoring (InteractiveFindingsViewModelScoring.cpp). Findings come from spec().findings()
    // in order; includeInOutput plays no part except in the tallies.
    QList<ScoredContribution> contributions() const;
    bool isFlagged(const InteractiveFinding& finding) const;
    QStringList categories() const;
    QList<CategoryFindings> findingsByCategory() const;
    // Absent sources: every contribution and every finding; an empty list: none.
    CategoryBalance balance(const QString& label, const std::optional<QStringList>& sourceCategories) const;
    QList<CategoryBalance> balances() const;
    QList<CategoryTally> categoryThresholdResults() const;

    // The review text (InteractiveFindingsViewModelReview.cpp): the balance form when the
    // sheet definition shows its visual summary, else the score form.
    QString reviewText(const ReviewTextSwitches& switches = {}) const;
    // The "Clinical Rationale:" block of the findings given, in their order; empty when none
    // of them has a rationale.
    static QStringList rationaleLines(const QList<InteractiveFinding>& findings);

signals:
    void specChanged();
    void selectionsChanged();
    void gradedCountsChanged();
    void yesNoAnswersChanged();
    void numericAnswersChanged();

private:
    // One answer that scores, with what the detail text says of it.
    struct FoundAnswer {
        enum class Kind { side, graded, yesNo, numeric };
        Kind kind = Kind::side;
        InteractiveSide selectedSide = InteractiveSide::right;
        // Graded: the failure type, counted `count` times on the selected side.
        const GradedFailureType* failure = nullptr;
        qint64 count = 1;
        bool yes = false;
        double number = 0;
    };
    // A contribution as the walk over the answers finds it, before it is given an id and its
    // readable detail: balances and the review need neither.
    struct FoundContribution {
        const InteractiveFinding* finding = nullptr;
        const InteractiveImplication* implication = nullptr;
        // The implication's place among the implications of all findings walked, in order.
        qsizetype implicationPosition = 0;
        FoundAnswer answer;
        InteractiveSide side = InteractiveSide::right;
        qint64 weight = 0;
    };
    using Bar = std::pair<QString, std::optional<QStringList>>;

    // Points into `findings`, which must outlive the result.
    QList<FoundContribution> findContributions(const QList<InteractiveFinding>& findings) const;
    void appendAnswers(const InteractiveFinding& finding, QList<FoundAnswer>& answers) const;
    static QString detail(const FoundContribution& found);
    QStringList categoriesIn(const CategoryIndex& index) const;
    // The display bars, or one bar per category.
    QList<Bar> barsOf(const CategoryIndex& index) const;
    static QList<CategoryBalance> balancesOf(const QList<InteractiveFinding>& findings, const CategoryIndex& index,
                                             const QList<Bar>& bars, const QList<FoundContribution>& found);
    void appendBalanceForm(QStringList& lines, bool includeRationale) const;

    QString m_panelTitle;
    InteractivePanelSpec m_spec;
    SpecCallback m_onSpecChanged;
    QHash<QString, InteractiveSide> m_selections;
    QHash<QString, qint64> m_gradedCounts;
    QHash<QString, bool> m_yesNoAnswers;
    QHash<QString, double> m_numericAnswers;
};
