/*
 * Holds the sheet definition and the four answer stores, and announces each assignment with a
 * signal. A setter replaces its whole store, so changing one answer means passing in a modified
 * copy. Both edits and copies from the store end in updateSpec(), which stores first and notifies
 * afterwards.
 */
#include "interactive/InteractiveFindingsViewModel.h"

#include "interactive/SameSpecification.h"

#include <QStringBuilder>

InteractiveFindingsViewModel::InteractiveFindingsViewModel(const QString& panelTitle, const InteractivePanelSpec& spec,
                                                           QObject* parent)
    : QObject(parent), m_panelTitle(panelTitle), m_spec(spec)
{
}

void InteractiveFindingsViewModel::updateSpec(const InteractivePanelSpec& spec)
{
    m_spec = spec;
    emit specChanged();
    if (m_onSpecChanged)
        m_onSpecChanged(m_spec);
}

void InteractiveFindingsViewModel::setOnSpecChanged(SpecCallback callback)
{
    m_onSpecChanged = std::move(callback);
}

bool InteractiveFindingsViewModel::adoptStoredSpec(const InteractivePanelSpec& stored)
{
    // The comparison has to come first: updateSpec() itself notifies even when nothing differs.
    if (isSameSpecification(stored, m_spec))
        return false;
    updateSpec(stored);
    return true;
}

void InteractiveFindingsViewModel::setSelections(const QHash<QString, InteractiveSide>& selections)
{
    m_selections = selections;
    emit selectionsChanged();
}

void InteractiveFindingsViewModel::setGradedCounts(const QHash<QString, qint64>& counts)
{
    m_gradedCounts = counts;
    emit gradedCountsChanged();
}

void InteractiveFindingsViewModel::setYesNoAnswers(const QHash<QString, bool>& answers)
{
    m_yesNoAnswers = answers;
    emit yesNoAnswersChanged();
}

void InteractiveFindingsViewModel::setNumericAnswers(const QHash<QString, double>& answers)
{
    m_numericAnswers = answers;
    emit numericAnswersChanged();
}

std::optional<InteractiveSide> InteractiveFindingsViewModel::selection(const InteractiveFinding& finding) const
{
    const auto found = m_selections.constFind(finding.id);
    // Looking for the entry itself keeps "not answered" apart from a stored side, which a default
    // value could not.
    if (found == m_selections.constEnd())
        return std::nullopt;
    return *found;
}

QString InteractiveFindingsViewModel::gradedKey(const QString& findingID, InteractiveSide side,
                                                const QString& failureTypeID)
{
    // Finding "f1", the left side and failure type "t2" give "f1|L|t2". Readers and writers of the
    // graded counts must build their keys here, or they miss each other's entries.
    return findingID % u'|' % rawValue(side) % u'|' % failureTypeID;
}

qint64 InteractiveFindingsViewModel::gradedCount(const QString& findingID, InteractiveSide side,
                                                 const QString& failureTypeID) const
{
    return m_gradedCounts.value(gradedKey(findingID, side, failureTypeID), 0);
}

void InteractiveFindingsViewModel::reset()
{
    // Each call signals before the next store is emptied, so a directly connected slot on
    // selectionsChanged() can still see the old counts and answers.
    setSelections({});
    setGradedCounts({});
    setYesNoAnswers({});
    setNumericAnswers({});
}

bool InteractiveFindingsViewModel::hasAnswers() const
{
    // Looks at the stores alone, so an entry for a finding that has left the sheet definition, or
    // a graded count of 0, still counts as an answer.
    return !m_selections.isEmpty() || !m_gradedCounts.isEmpty() || !m_yesNoAnswers.isEmpty()
        || !m_numericAnswers.isEmpty();
}
