#pragma once

#include "interactive/CategoryTally.h"
#include "model/document/InteractiveFinding.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class InteractiveFindingsViewModel;
struct InteractivePanelSpec;

// The score form of the review text: the grade and yes/no scores, the interpretation, the
// category tallies or else the critical items, and the rationale of the answered findings.
// Only included yes/no and numeric findings take part. Made for one text and dropped.
class ScoreFormWriter {
public:
    explicit ScoreFormWriter(const InteractiveFindingsViewModel& model);

    void append(QStringList& lines, bool includeRationale) const;

    // The largest grade of the finding's graded responses that reads as a whole number, or
    // none when it has no responses or none of them does.
    static std::optional<qint64> largestIntegerGrade(const InteractiveFinding& finding);

private:
    struct CriticalScore {
        QString testName;
        double score = 0;
    };

    void addNumeric(const InteractiveFinding& finding, double answer);
    void appendScoreLines(QStringList& lines) const;
    // " / " and the sum of the largest grades when every numeric finding has one, else "".
    QString maximumPart() const;
    void appendInterpretation(QStringList& lines, const std::optional<QString>& totalLabel,
                              const std::optional<QString>& criticalLabel) const;
    // The lines of the attribution text that read like "• Label: meaning".
    QStringList interpretationFromAttribution() const;
    static void appendTallies(QStringList& lines, const QList<CategoryTally>& tallies);
    void appendCriticalItems(QStringList& lines) const;

    const InteractiveFindingsViewModel& m_model;
    const InteractivePanelSpec& m_spec;
    QList<InteractiveFinding> m_numericFindings;
    QList<InteractiveFinding> m_yesNoFindings;
    // The included findings with an answer, flagged or not, in order.
    QList<InteractiveFinding> m_answered;
    qint64 m_answeredNumeric = 0;
    qint64 m_answeredYesNo = 0;
    qint64 m_flaggedYesNo = 0;
    double m_scoreSum = 0;
    QList<CriticalScore> m_criticalNumeric;
    QStringList m_criticalYesNo;
};
