/*
 * Builds the review text as a list of lines that is joined once at the end: prefix, title,
 * description, a body in one of two forms, and suffix. Empty strings in the list become blank
 * lines, so each block brings its own spacing. The balance form uses one walk over the
 * contributions for its bars, its list of findings and the rationales that follow.
 */
#include "interactive/InteractiveFindingsViewModel.h"

#include "interactive/CategoryIndex.h"
#include "interactive/ClampedSum.h"
#include "interactive/ScoreFormWriter.h"
#include "model/text/Trimming.h"

#include <QSet>
#include <QStringBuilder>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

QString balanceLine(const InteractiveFindingsViewModel::CategoryBalance& balance, qint64 both)
{
    // Left 2 and right 5 give "R (5/7)" after the category; 3 on both sides give "Balanced (3/6)".
    const QString leaning = balance.right > balance.left ? u"R"_s
        : balance.left > balance.right                   ? u"L"_s
                                                         : u"Balanced"_s;
    return balance.category % u": "_s % leaning % u" ("_s % QString::number(std::max(balance.left, balance.right))
        % u'/' % QString::number(both) % u')';
}

} // namespace

QString InteractiveFindingsViewModel::reviewText(const ReviewTextSwitches& switches) const
{
    // A switch that is set overrides the sheet definition and an unset one leaves the choice to
    // it. Prefix and suffix have no such setting to fall back on, so they appear unless switched
    // off.
    const bool includeDescription = switches.includeDescription.value_or(m_spec.includeDescription);
    const bool includeRationale = switches.includeRationale.value_or(m_spec.includeRationaleInReview);
    QStringList lines;
    // Prefix and suffix go in as stored: a prefix of blanks is still a prefix.
    if (switches.includePrefix.value_or(true) && m_spec.reviewPrefix && !m_spec.reviewPrefix->isEmpty())
        lines << *m_spec.reviewPrefix << QString();
    lines << QString(m_panelTitle % u" Assessment"_s) << QString();
    if (includeDescription && m_spec.attributionText) {
        // A description of nothing but blanks trims to empty and adds neither a line nor the blank
        // one after it.
        const QString description = trimmedWhitespaceAndNewlines(*m_spec.attributionText);
        if (!description.isEmpty())
            lines << description << QString();
    }
    if (m_spec.displayVisualSummary)
        appendBalanceForm(lines, includeRationale);
    else
        ScoreFormWriter(*this).append(lines, includeRationale);
    if (switches.includeSuffix.value_or(true) && m_spec.reviewSuffix && !m_spec.reviewSuffix->isEmpty())
        lines << QString() << *m_spec.reviewSuffix;
    return lines.join(u'\n');
}

void InteractiveFindingsViewModel::appendBalanceForm(QStringList& lines, bool includeRationale) const
{
    // The index keeps views and the contributions keep pointers into this list, so it must stay
    // alive and unchanged to the end of the method.
    const QList<InteractiveFinding> findings = m_spec.findings();
    const CategoryIndex index(findings);
    const QList<FoundContribution> found = findContributions(findings);
    const qsizetype before = lines.size();
    for (const CategoryBalance& balance : balancesOf(findings, index, barsOf(index), found)) {
        // Each side may already stand at the 64-bit limit, where a plain addition would overflow.
        ClampedSum both;
        both.add(balance.left);
        both.add(balance.right);
        // A bar whose sides add up to less than 1 gets no line.
        if (both.clamped() >= 1)
            lines.append(balanceLine(balance, both.clamped()));
    }
    // The title and other lines are already in the list, so only growth since `before` tells
    // whether a bar was written.
    if (lines.size() == before)
        lines.append(u"No findings selected."_s);
    if (found.isEmpty())
        return;

    lines << QString() << u"Findings:"_s;
    QList<InteractiveFinding> contributing;
    QSet<QString> contributingIDs;
    for (const FoundContribution& contribution : found) {
        // The first letter is the side answered and the second the side it counts for; they differ
        // when the implication's rule moves the weight across.
        lines.append(contribution.finding->testName % u" ("_s % rawValue(contribution.answer.selectedSide) % u") → "_s
                     % contribution.implication->category % u": "_s % rawValue(contribution.side));
        // A finding's contributions come one after another; only a new finding can bring a new id.
        if (!contributing.isEmpty() && contribution.finding->id == contributing.constLast().id)
            continue;
        // The set grows only for an id not met before. Contributions of findings a, a, b therefore
        // leave a and b, each with one rationale.
        const qsizetype known = contributingIDs.size();
        contributingIDs.insert(contribution.finding->id);
        if (contributingIDs.size() != known)
            contributing.append(*contribution.finding);
    }
    if (includeRationale)
        lines << rationaleLines(contributing);
}

QStringList InteractiveFindingsViewModel::rationaleLines(const QList<InteractiveFinding>& findings)
{
    QStringList lines;
    for (const InteractiveFinding& finding : findings) {
        const QString rationale = trimmedWhitespaceAndNewlines(finding.clinicalRationale.value_or(QString()));
        if (!rationale.isEmpty())
            lines.append(u"  • "_s % finding.testName % u": "_s % rationale);
    }
    // Returning here keeps the heading from standing without entries.
    if (lines.isEmpty())
        return lines;
    return QStringList{QString(), u"Clinical Rationale:"_s} + lines;
}
