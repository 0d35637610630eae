/*
 * Builds the score lines of the review text from the answers held by a findings view model. The
 * constructor walks the specification once, sorts the included numeric and yes/no findings into
 * lists and adds up answers, flags and scores; append then reads those totals and adds lines to
 * the caller's list in a fixed order. When the model has category tallies, they take the place of
 * the critical label and the critical items. The writer holds references to the model and its
 * specification, so both must outlive it, and an answer changed after construction doesn't reach
 * the totals.
 */
#include "interactive/ScoreFormWriter.h"

#include "interactive/ClampedArithmetic.h"
#include "interactive/ClampedSum.h"
#include "interactive/InteractiveFindingsViewModel.h"
#include "interactive/ThresholdMatching.h"
#include "model/text/NumberText.h"
#include "model/text/Trimming.h"

#include <QStringBuilder>

using namespace Qt::StringLiterals;

namespace {

// The newline characters are those that the wider whitespace test accepts and the narrower one
// refuses, so this stays in step with the trimming functions.
bool isLineBreak(QChar character)
{
    return isWhitespaceOrNewline(character) && !isWhitespace(character);
}

// Each break character ends a line of its own, so empty lines are kept: "a\n\nb" gives "a", "" and
// "b". An empty text gives one empty line.
QStringList splitAtLineBreaks(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype index = 0; index < text.size(); ++index) {
        if (isLineBreak(text.at(index))) {
            lines.append(text.sliced(start, index - start));
            start = index + 1;
        }
    }
    // When the text ends in a break, start equals the size here, which sliced accepts and answers
    // with an empty string.
    lines.append(text.sliced(start));
    return lines;
}

QString number(qint64 value)
{
    return QString::number(value);
}

} // namespace

ScoreFormWriter::ScoreFormWriter(const InteractiveFindingsViewModel& model) : m_model(model), m_spec(model.spec())
{
    for (const InteractiveFinding& finding : m_spec.findings()) {
        if (!finding.includeInOutput)
            continue;
        if (std::holds_alternative<InteractiveFindingInput::Numeric>(finding.input.answer)) {
            // Listed before the answer is looked up, because the size of this list is the
            // denominator of the "Graded" line and unanswered findings count there.
            m_numericFindings.append(finding);
            const auto answer = model.numericAnswers().constFind(finding.id);
            if (answer != model.numericAnswers().constEnd())
                addNumeric(finding, *answer);
        } else if (std::holds_alternative<InteractiveFindingInput::YesNo>(finding.input.answer)) {
            m_yesNoFindings.append(finding);
            if (!model.yesNoAnswers().contains(finding.id))
                continue;
            m_answered.append(finding);
            ++m_answeredYesNo;
            if (!model.isFlagged(finding))
                continue;
            ++m_flaggedYesNo;
            // Reached only for a flagged answer, so a critical question answered without a flag
            // isn't listed.
            if (finding.isCritical)
                m_criticalYesNo.append(finding.testName);
        }
    }
}

void ScoreFormWriter::addNumeric(const InteractiveFinding& finding, double answer)
{
    // A reverse-scored finding counts down from its highest grade.
    double score = answer;
    // With grades "0" to "4", an answer of 1 scores 4 - 1 = 3. Without the reverse setting the
    // answer is the score.
    if (finding.gradedResponses && finding.reverseScore)
        score = double(largestIntegerGrade(finding).value_or(0)) - answer;
    m_answered.append(finding);
    ++m_answeredNumeric;
    m_scoreSum += score;
    // Tested on the score after reversal: an answer of 4 on a reversed finding graded up to 4
    // scores 0 and isn't critical.
    if (finding.isCritical && score > 0)
        m_criticalNumeric.append({finding.testName, score});
}

std::optional<qint64> ScoreFormWriter::largestIntegerGrade(const InteractiveFinding& finding)
{
    if (!finding.gradedResponses)
        return std::nullopt;
    std::optional<qint64> largest;
    // The map orders its keys as text, where "10" comes before "9", so the last key need not be
    // the largest and all of them are looked at. Keys that don't parse as integers are passed
    // over.
    for (auto key = finding.gradedResponses->keyBegin(); key != finding.gradedResponses->keyEnd(); ++key) {
        const auto grade = parseInteger(*key);
        if (grade && (!largest || *grade > *largest))
            largest = grade;
    }
    return largest;
}

void ScoreFormWriter::append(QStringList& lines, bool includeRationale) const
{
    // Answers of any finding count here, included or not.
    if (m_answeredNumeric == 0 && m_model.yesNoAnswers().isEmpty()) {
        lines.append(u"No questions answered."_s);
        return;
    }
    appendScoreLines(lines);

    const QList<CategoryTally> tallies = m_model.categoryThresholdResults();
    // Matched against the sum with its fraction, while the "Grade Score" line shows the truncated
    // one.
    const std::optional<QString> totalLabel = bestMatchingLabel(m_spec.totalThresholds, m_scoreSum);
    std::optional<QString> criticalLabel;
    if (tallies.isEmpty()) {
        const qint64 criticalCount = m_criticalNumeric.size() + m_criticalYesNo.size();
        // Numeric and yes/no items count alike: one critical score and two critical flags are
        // measured as 3.
        criticalLabel = bestMatchingLabel(m_spec.criticalThresholds, double(criticalCount));
    }
    appendInterpretation(lines, totalLabel, criticalLabel);
    if (tallies.isEmpty())
        appendCriticalItems(lines);
    else
        appendTallies(lines, tallies);
    if (includeRationale)
        lines.append(InteractiveFindingsViewModel::rationaleLines(m_answered));
}

void ScoreFormWriter::appendScoreLines(QStringList& lines) const
{
    const qint64 truncatedSum = truncatedToInteger(m_scoreSum);
    if (!m_numericFindings.isEmpty()) {
        lines.append(u"Grade Score: "_s % number(truncatedSum) % maximumPart());
        lines.append(u"Graded: "_s % number(m_answeredNumeric) % u" / "_s % number(m_numericFindings.size()));
    }
    // One answer is enough to show this line, and the denominator counts the unanswered questions
    // too: 2 flags among 3 answers to 5 questions read "2 / 5".
    if (m_answeredYesNo >= 1)
        lines.append(u"Score: "_s % number(m_flaggedYesNo) % u" / "_s % number(m_yesNoFindings.size()));
    if (!m_numericFindings.isEmpty() && m_answeredYesNo >= 1) {
        // A huge answer can bring the truncated sum near the limit of qint64, where a plain
        // addition could overflow.
        ClampedSum combined;
        combined.add(truncatedSum);
        combined.add(m_flaggedYesNo);
        lines.append(u"Combined Score: "_s % number(combined.clamped()));
    }
}

QString ScoreFormWriter::maximumPart() const
{
    ClampedSum maximum;
    for (const InteractiveFinding& finding : m_numericFindings) {
        const auto largest = largestIntegerGrade(finding);
        // One finding without a whole-number grade drops the maximum altogether, since a sum over
        // the others would be too low. Largest grades of 3 and 4 give " / 7".
        if (!largest)
            return {};
        maximum.add(*largest);
    }
    return u" / "_s % number(maximum.clamped());
}

void ScoreFormWriter::appendInterpretation(QStringList& lines, const std::optional<QString>& totalLabel,
                                           const std::optional<QString>& criticalLabel) const
{
    QStringList interpretation;
    // A single label is enough to keep the attribution text out. If that text yields no lines
    // either, the heading is left out as well.
    if (totalLabel || criticalLabel) {
        if (totalLabel)
            interpretation.append(u"  "_s % *totalLabel);
        if (criticalLabel)
            interpretation.append(u"  Critical: "_s % *criticalLabel);
    } else {
        interpretation = interpretationFromAttribution();
    }
    if (!interpretation.isEmpty())
        lines << QString() << u"Interpretation:"_s << interpretation;
}

QStringList ScoreFormWriter::interpretationFromAttribution() const
{
    QStringList selected;
    if (!m_spec.attributionText)
        return selected;
    for (const QString& line : splitAtLineBreaks(*m_spec.attributionText)) {
        // The bullet and the colon may stand anywhere in the line and in either order.
        if (line.contains(u'•') && line.contains(u':'))
            selected.append(trimmedWhitespace(line));
    }
    return selected;
}

// Needs a non-empty list, as append ensures, or the heading would stand alone. A line reads "
// Screening: 2/5 flagged", followed by a dash and the label if the tally has one.
void ScoreFormWriter::appendTallies(QStringList& lines, const QList<CategoryTally>& tallies)
{
    lines << QString() << u"⚠️ Category Tallies:"_s;
    for (const CategoryTally& tally : tallies) {
        QString line = u"  "_s % tally.category % u": "_s % number(tally.flagged) % u'/' % number(tally.total)
            % u" flagged"_s;
        if (tally.label)
            line += u" — "_s % *tally.label;
        lines.append(line);
    }
}

void ScoreFormWriter::appendCriticalItems(QStringList& lines) const
{
    QStringList critical;
    // Numeric items come first, then the yes/no ones, however they are mixed in the specification;
    // within each group its order is kept.
    for (const CriticalScore& item : m_criticalNumeric)
        critical.append(u"  • "_s % item.testName % u": "_s % number(truncatedToInteger(item.score)));
    for (const QString& testName : m_criticalYesNo)
        critical.append(u"  • "_s % testName);
    if (!critical.isEmpty())
        lines << QString() << u"⚠️ Critical Items Flagged:"_s << critical;
}
