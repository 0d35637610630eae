// The edit session: the working copy of the selected panel's buttons, its deferred commit
// and the normalisation every commit applies.

#include "store/PanelsStore.h"

#include "platform/clock/Clock.h"
#include "store/GridSnapping.h"
#include "store/ReadingOrder.h"

#include <QPointer>
#include <QSet>

#include <algorithm>
#include <chrono>
#include <cmath>

void PanelsStore::beginEditSession()
{
    const auto panel = selectedPanel();
    if (!panel) {
        setWorkingButtons({});
        setSelection({});
        return;
    }
    cancelPendingCommit();
    ++m_editSessionID;
    setUndoStack({});
    setRedoStack({});
    setQuickEditUndoStack({});
    setFloatingButtonID(std::nullopt);
    setWorkingButtons(panel->buttons);
    setSelection({});
}

void PanelsStore::endEditSession()
{
    const auto index = selectedPanelIndex();
    if (!index)
        return;
    cancelPendingCommit();
    const QList<PanelButton> committed = normalizedButtons(m_workingButtons, gridStep, rowTolerance);
    setWorkingButtons(committed);
    m_panels[*index].buttons = committed;
    emit panelsChanged();
    save();
    setSelection({});
    setWorkingButtons({});
    setUndoStack({});
    setRedoStack({});
}

void PanelsStore::cancelPendingCommit()
{
    // Replacing the handle cancels the task it held.
    m_persistenceTask = ScheduledTask();
}

void PanelsStore::commitPendingEdits()
{
    if (m_pendingEdits.writeAll() && hasPendingCommit())
        commitWorkingButtons();
}

void PanelsStore::scheduleCommit(double delaySeconds)
{
    if (!selectedPanelIndex())
        return;
    cancelPendingCommit();
    const qint64 session = m_editSessionID;
    const double seconds = std::isfinite(delaySeconds) ? std::max(delaySeconds, 0.0) : 0.0;
    const auto delay = std::chrono::nanoseconds(qint64(std::llround(std::min(seconds, 86'400.0) * 1e9)));
    QPointer<PanelsStore> self(this);
    m_persistenceTask = m_services.clock.schedule(delay, [self, session] {
        if (self && self->m_editSessionID == session)
            self->commitWorkingButtons();
    });
}

void PanelsStore::commitWorkingButtons()
{
    cancelPendingCommit();
    const auto index = selectedPanelIndex();
    if (!index)
        return;
    if (m_isEditing) {
        const QList<PanelButton> committed = normalizedButtons(m_workingButtons, gridStep, rowTolerance);
        setWorkingButtons(committed);
        m_panels[*index].buttons = committed;
        emit panelsChanged();
    }
    save();
}

void PanelsStore::reloadWorkingButtons()
{
    const auto panel = selectedPanel();
    setWorkingButtons(panel ? panel->buttons : QList<PanelButton>());
}

QList<PanelButton> PanelsStore::normalizedButtons(const QList<PanelButton>& buttons, double step, double tolerance)
{
    QList<PanelButton> result;
    result.reserve(buttons.size());
    QSet<QUuid> seen;
    for (PanelButton button : buttons) {
        // Hand-edited or merged files can hold two buttons with one id. Both are the user's:
        // the later one takes a fresh id rather than being dropped.
        if (seen.contains(button.id))
            button.id = QUuid::createUuid();
        seen.insert(button.id);
        snapButtonToGrid(button, step, minimumButtonSize);
        result.append(std::move(button));
    }
    ReadingOrder::sort(result, tolerance);
    return result;
}

void PanelsStore::selectedPanelDidChange(const std::optional<QString>& newID)
{
    if (m_floatingButtonID)
        setFloatingButtonID(std::nullopt);
    if (m_isEditing) {
        if (m_previousPanelID && (!newID || *newID != *m_previousPanelID)) {
            const qsizetype previous = indexOfPanel(*m_previousPanelID);
            if (previous >= 0) {
                cancelPendingCommit();
                m_panels[previous].buttons = normalizedButtons(m_workingButtons, gridStep, rowTolerance);
                emit panelsChanged();
            }
            // Undo steps hold the buttons of the panel they were taken on; undone into another
            // panel's working copy they would replace its buttons with those.
            setUndoStack({});
            setRedoStack({});
        }
        const qsizetype next = newID ? indexOfPanel(*newID) : -1;
        setWorkingButtons(next >= 0 ? m_panels.at(next).buttons : QList<PanelButton>());
        setSelection({});
        setLastEditedButtonID(std::nullopt);
    }
    m_previousPanelID = newID;
}
