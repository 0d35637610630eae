/*
 * Turns the stored answers into weights per category and side, and into flags and tallies.
 * findContributions() is the shared walk: appendAnswers() picks the answers of a finding that
 * score, and each of them is applied to every implication of that finding. contributions() makes
 * the results readable, while balancesOf() sums them by the numbers of a CategoryIndex. Index and
 * contributions must come from the same findings in the same order, because they meet through
 * implication positions. The tallies take another path, through isFlagged() and the finding's own
 * category.
 */
#include "interactive/InteractiveFindingsViewModel.h"

#include "interactive/CategoryIndex.h"
#include "interactive/ClampedArithmetic.h"
#include "interactive/ClampedSum.h"
#include "interactive/ThresholdMatching.h"
#include "model/text/NumberText.h"

#include <QSet>
#include <QStringBuilder>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

QString involvement(InteractiveSide side)
{
    return side == InteractiveSide::left ? u": left-sided involvement"_s : u": right-sided involvement"_s;
}

// The answer when it flags the finding: any answer without a failing answer, else only that one.
std::optional<bool> flaggingYesNoAnswer(const InteractiveFinding& finding, const InteractiveFindingInput::YesNo& input,
                                        const QHash<QString, bool>& answers)
{
    const auto found = answers.constFind(finding.id);
    // With No as the failing answer, a stored Yes gives nothing and a stored No gives an optional
    // holding false. Callers must therefore test whether there is a value, not the value itself.
    if (found == answers.constEnd() || (input.failingAnswer && *input.failingAnswer != *found))
        return std::nullopt;
    return *found;
}

// The answer when one of the thresholds holds for it.
std::optional<double> flaggingNumericAnswer(const InteractiveFinding& finding,
                                            const InteractiveFindingInput::Numeric& input,
                                            const QHash<QString, double>& answers)
{
    const auto found = answers.constFind(finding.id);
    if (found == answers.constEnd() || !anyThresholdHolds(input.thresholds, *found))
        return std::nullopt;
    return *found;
}

} // namespace

void InteractiveFindingsViewModel::appendAnswers(const InteractiveFinding& finding, QList<FoundAnswer>& answers) const
{
    using Kind = FoundAnswer::Kind;
    // isFlagged() applies the same tests per input type, so a finding is flagged exactly when an
    // answer is appended here. A change to one of them needs the same change in the other.
    const auto& input = finding.input.answer;
    if (std::holds_alternative<InteractiveFindingInput::SideSelect>(input)) {
        if (const auto side = selection(finding))
            answers.append({Kind::side, *side});
    } else if (const auto* graded = std::get_if<InteractiveFindingInput::GradedBySide>(&input)) {
        for (const InteractiveSide side : allInteractiveSides()) {
            for (const GradedFailureType& failure : graded->failureTypes) {
                // Each side and failure type has its own count and becomes its own answer: two of
                // one type on the left and one of another on the right give two answers.
                const qint64 count = gradedCount(finding.id, side, failure.id);
                // The store takes any number, and a negative count let through would subtract
                // weight.
                if (count >= 1)
                    answers.append({Kind::graded, side, &failure, count});
            }
        }
    } else if (const auto* yesNo = std::get_if<InteractiveFindingInput::YesNo>(&input)) {
        // A yes/no or numeric answer has no side of its own. It is entered as right, and the
        // implication's rule then settles the side it counts for.
        if (const auto answer = flaggingYesNoAnswer(finding, *yesNo, m_yesNoAnswers))
            answers.append({Kind::yesNo, InteractiveSide::right, nullptr, 1, *answer});
    } else if (const auto* numeric = std::get_if<InteractiveFindingInput::Numeric>(&input)) {
        if (const auto value = flaggingNumericAnswer(finding, *numeric, m_numericAnswers))
            answers.append({Kind::numeric, InteractiveSide::right, nullptr, 1, false, *value});
    }
}

QList<InteractiveFindingsViewModel::FoundContribution>
InteractiveFindingsViewModel::findContributions(const QList<InteractiveFinding>& findings) const
{
    QList<FoundContribution> found;
    QList<FoundAnswer> answers;
    // Counts the implications of all findings, answered or not, to stay in step with the positions
    // CategoryIndex assigns. If the first finding has three implications, the first one of the
    // second finding is at position 3 even when the first finding has no answer.
    qsizetype implicationsBefore = 0;
    for (const InteractiveFinding& finding : findings) {
        answers.clear();
        appendAnswers(finding, answers);
        for (const FoundAnswer& answer : std::as_const(answers)) {
            // Only graded answers carry a failure type; for the others weight and count are 1,
            // which leaves the implication's weight as it is. An implication weight of 2, a
            // failure weight of 3 and a count of 4 give 24.
            const qint64 failureWeight = answer.failure ? answer.failure->weight : 1;
            for (qsizetype position = 0; position < finding.implications.size(); ++position) {
                const InteractiveImplication& implication = finding.implications[position];
                // The answer is copied because `answers` is emptied for the next finding. Its
                // failure pointer stays valid, since it points into the findings and not into that
                // list.
                found.append({&finding, &implication, implicationsBefore + position, answer,
                              resolvedSide(implication.rule, answer.selectedSide),
                              clampedProduct(implication.weight, failureWeight, answer.count)});
            }
        }
        implicationsBefore += finding.implications.size();
    }
    return found;
}

QString InteractiveFindingsViewModel::detail(const FoundContribution& found)
{
    const FoundAnswer& answer = found.answer;
    const QString& testName = found.finding->testName;
    const QString& category = found.implication->category;
    switch (answer.kind) {
    case FoundAnswer::Kind::side:
        return testName % u" ("_s % rawValue(answer.selectedSide) % u") → "_s % category % involvement(found.side);
    case FoundAnswer::Kind::graded:
        // The count comes before the failure label, while the number after × is the whole weight:
        // 4 failures with an implication weight of 2 and a failure weight of 3 end in "(×24)".
        return testName % u" ("_s % rawValue(answer.selectedSide) % u"): "_s % QString::number(answer.count) % u' '
            % answer.failure->label.toLower() % u" → "_s % category % involvement(found.side) % u" (×"_s
            % QString::number(found.weight) % u')';
    // Yes/no and numeric details name no side, since the side stored with the answer was not
    // chosen by the user.
    case FoundAnswer::Kind::yesNo:
        return testName % u": "_s % (answer.yes ? u"Yes"_s : u"No"_s) % u" → "_s % category;
    case FoundAnswer::Kind::numeric:
        return testName % u": "_s % formatFixed(answer.number, 1) % u" → "_s % category;
    }
    return {};
}

QList<InteractiveFindingsViewModel::ScoredContribution> InteractiveFindingsViewModel::contributions() const
{
    // Kept in a variable because the contributions point into it while the loop runs. The results
    // hold the finding by value and can outlive the list.
    const QList<InteractiveFinding> findings = m_spec.findings();
    QList<ScoredContribution> result;
    for (const FoundContribution& found : findContributions(findings)) {
        // The ids are new on every call, so they cannot be used to match a contribution with one
        // from an earlier call.
        result.append({QUuid::createUuid(), *found.finding, found.implication->category, found.answer.selectedSide,
                       found.side, found.weight, detail(found)});
    }
    return result;
}

bool InteractiveFindingsViewModel::isFlagged(const InteractiveFinding& finding) const
{
    const auto& input = finding.input.answer;
    if (const auto* yesNo = std::get_if<InteractiveFindingInput::YesNo>(&input))
        return flaggingYesNoAnswer(finding, *yesNo, m_yesNoAnswers).has_value();
    if (const auto* numeric = std::get_if<InteractiveFindingInput::Numeric>(&input))
        return flaggingNumericAnswer(finding, *numeric, m_numericAnswers).has_value();
    if (const auto* graded = std::get_if<InteractiveFindingInput::GradedBySide>(&input)) {
        for (const InteractiveSide side : allInteractiveSides()) {
            for (const GradedFailureType& failure : graded->failureTypes) {
                if (gradedCount(finding.id, side, failure.id) >= 1)
                    return true;
            }
        }
        return false;
    }
    // Side selection is what remains after the other three types; either side flags the finding.
    return m_selections.contains(finding.id);
}

QStringList InteractiveFindingsViewModel::categories() const
{
    const QList<InteractiveFinding> findings = m_spec.findings();
    return categoriesIn(CategoryIndex(findings));
}

QStringList InteractiveFindingsViewModel::categoriesIn(const CategoryIndex& index) const
{
    // A category order that is set also acts as a filter. If the findings name A, B and C, the
    // order C, A, X gives C, A: B is dropped because the order leaves it out, and X because no
    // implication names it.
    if (!m_spec.categoryOrder || m_spec.categoryOrder->isEmpty())
        return index.names();
    QStringList ordered;
    for (const QString& category : *m_spec.categoryOrder) {
        if (index.numberOf(category) >= 0)
            ordered.append(category);
    }
    return ordered;
}

QList<CategoryFindings> InteractiveFindingsViewModel::findingsByCategory() const
{
    const QStringList listed = categories();
    const QSet<QString> headings(listed.begin(), listed.end());
    QHash<QString, QList<InteractiveFinding>> byFirstCategory;
    QList<InteractiveFinding> unplaced;
    for (const InteractiveFinding& finding : m_spec.findings()) {
        // Only the first implication places a finding, so it is listed once however many
        // categories it names. Findings without implications, or whose first category the order
        // leaves out, go to the unplaced ones.
        if (!finding.implications.isEmpty() && headings.contains(finding.implications.constFirst().category))
            byFirstCategory[finding.implications.constFirst().category].append(finding);
        else
            unplaced.append(finding);
    }
    QList<CategoryFindings> result;
    // A category named only by later implications still gets its heading, with an empty list under
    // it.
    for (const QString& category : listed)
        result.append({category, byFirstCategory.value(category)});
    // The group with the empty category comes last, and only when it has findings.
    if (!unplaced.isEmpty())
        result.append({QString(), unplaced});
    return result;
}

InteractiveFindingsViewModel::CategoryBalance
InteractiveFindingsViewModel::balance(const QString& label, const std::optional<QStringList>& sourceCategories) const
{
    const QList<InteractiveFinding> findings = m_spec.findings();
    // One bar in gives one balance out, so constFirst() has an element to return. The temporary
    // index lives until the whole expression has been evaluated.
    return balancesOf(findings, CategoryIndex(findings), {{label, sourceCategories}}, findContributions(findings))
        .constFirst();
}

QList<InteractiveFindingsViewModel::CategoryBalance> InteractiveFindingsViewModel::balances() const
{
    const QList<InteractiveFinding> findings = m_spec.findings();
    const CategoryIndex index(findings);
    return balancesOf(findings, index, barsOf(index), findContributions(findings));
}

QList<InteractiveFindingsViewModel::Bar> InteractiveFindingsViewModel::barsOf(const CategoryIndex& index) const
{
    QList<Bar> bars;
    // Display bars replace the bars per category altogether; an absent or empty list falls back to
    // one bar for each category, fed by that category alone.
    if (m_spec.displayBars && !m_spec.displayBars->isEmpty()) {
        for (const DisplayBarSpec& bar : *m_spec.displayBars)
            bars.append({bar.label, bar.sourceCategories});
    } else {
        for (const QString& category : categoriesIn(index))
            bars.append({category, QStringList{category}});
    }
    return bars;
}

// The weights are summed per category and side first; each bar then adds up its categories, so
// that a panel with many categories is not walked once per bar. The sums are exact until the
// end, so adding them per category gives what adding them per contribution would.
QList<InteractiveFindingsViewModel::CategoryBalance>
InteractiveFindingsViewModel::balancesOf(const QList<InteractiveFinding>& findings, const CategoryIndex& index,
                                         const QList<Bar>& bars, const QList<FoundContribution>& found)
{
    struct SideSums {
        ClampedSum left;
        ClampedSum right;
        void add(InteractiveSide side, qint64 weight) { (side == InteractiveSide::right ? right : left).add(weight); }
    };
    SideSums everything;
    QList<SideSums> perCategory(index.names().size());
    for (const FoundContribution& contribution : found) {
        everything.add(contribution.side, contribution.weight);
        // With weights A right 3, A left 1 and B right 2, the sums are A 1 left and 3 right, B 0
        // left and 2 right. A bar over both then shows 1 left and 5 right.
        perCategory[index.numberAt(contribution.implicationPosition)].add(contribution.side, contribution.weight);
    }

    QList<CategoryBalance> result;
    for (const auto& [label, sources] : bars) {
        // A bar without sources counts all findings as available, even those without implications.
        // An empty list of sources is not the same: it passes this test, finds no numbers and ends
        // with zeros.
        if (!sources) {
            result.append({label, everything.left.clamped(), everything.right.clamped(), findings.size()});
            continue;
        }
        // Only categories that some implication names can feed the bar, each once.
        QList<int> numbers;
        for (const QString& category : *sources) {
            if (const int number = index.numberOf(category); number >= 0)
                numbers.append(number);
        }
        // unique() removes only neighbours, hence the sort. Sources A, B, A give the numbers 0, 1,
        // 0 and then 0, 1; without this step the weights of A would be added twice.
        std::sort(numbers.begin(), numbers.end());
        numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
        SideSums sums;
        for (const int number : std::as_const(numbers)) {
            sums.left.add(perCategory[number].left);
            sums.right.add(perCategory[number].right);
        }
        // One category has its count ready from the building of the index. Several need a walk
        // over the findings, because adding their counts would count shared findings twice: 3
        // findings for A and 2 for B, one of them naming both, make 4 and not 5.
        const qint64 available =
            numbers.size() == 1 ? index.findingCount(numbers.constFirst()) : index.findingCount(numbers);
        result.append({label, sums.left.clamped(), sums.right.clamped(), available});
    }
    return result;
}

QList<CategoryTally> InteractiveFindingsViewModel::categoryThresholdResults() const
{
    // The hash has no usable order, so the order of appearance is kept beside it.
    QStringList inOrderOfAppearance;
    QHash<QString, CategoryTally> tallies;
    for (const InteractiveFinding& finding : m_spec.findings()) {
        if (!finding.category || !finding.includeInOutput)
            continue;
        auto tally = tallies.find(*finding.category);
        if (tally == tallies.end()) {
            inOrderOfAppearance.append(*finding.category);
            // insert() returns the new entry, so the counting below works the same for new and
            // known categories. The iterator is used before another insertion could invalidate it.
            tally = tallies.insert(*finding.category, {*finding.category});
        }
        ++tally->total;
        // The bool adds 1 or 0, so `flagged` cannot exceed `total`.
        tally->flagged += isFlagged(finding);
    }

    QStringList order;
    if (m_spec.categoryOrder && !m_spec.categoryOrder->isEmpty()) {
        for (const QString& category : *m_spec.categoryOrder) {
            // A category in the order without a counted finding gets no tally, so none is shown
            // with a total of 0.
            if (tallies.contains(category))
                order.append(category);
        }
        // Unlike in categoriesIn(), categories missing from the order are kept and follow it by
        // appearance. With A, B, C appearing and the order C, A, the result is C, A, B.
        const QSet<QString> named(m_spec.categoryOrder->begin(), m_spec.categoryOrder->end());
        for (const QString& category : std::as_const(inOrderOfAppearance)) {
            if (!named.contains(category))
                order.append(category);
        }
    } else {
        order = inOrderOfAppearance;
    }

    QList<CategoryTally> result;
    for (const QString& category : std::as_const(order)) {
        CategoryTally tally = tallies.value(category);
        // The label is looked up only now that all findings are counted; taken earlier it would
        // belong to a partial number.
        tally.label = bestMatchingLabel(m_spec.categoryThresholds, category, double(tally.flagged));
        result.append(tally);
    }
    return result;
}
