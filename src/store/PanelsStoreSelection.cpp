// Selection, undo and redo, and the clipboard of edit mode. Undo steps are whole copies of the
// working copy, at most `undoLimit` of them.

#include "store/PanelsStore.h"

#include "store/ToastText.h"

#include <algorithm>
#include <cmath>

void PanelsStore::selectAll()
{
    if (!m_isEditing) {
        showToast(QStringLiteral("Enable Edit mode to select buttons"), Toast::Style::info);
        return;
    }
    if (m_workingButtons.isEmpty()) {
        showToast(QStringLiteral("No buttons to select"), Toast::Style::info);
        return;
    }
    const QSet<QUuid> all = idsOf(m_workingButtons);
    setSelection(all);
    showToast(QStringLiteral("Selected all ") + buttonCountText(all.size()), Toast::Style::success);
}

void PanelsStore::deselectAll()
{
    if (m_selection.isEmpty())
        return;
    // Counted first, because the selection is empty by the time the toast is built.
    const qsizetype count = m_selection.size();
    setSelection({});
    showToast(QStringLiteral("Deselected ") + buttonCountText(count), Toast::Style::info);
}

// QSet::remove returns false when the id was not there, which is the case where it has to be
// added. The work is done on a copy so that the change goes through setSelection.
void PanelsStore::toggleSelection(const QUuid& buttonID)
{
    QSet<QUuid> selection = m_selection;
    if (!selection.remove(buttonID))
        selection.insert(buttonID);
    setSelection(selection);
}

// Call it before changing the working copy, since it stores the buttons as they stand. A new
// change also empties the redo stack, whose steps led on from a state that is being left. Outside
// edit mode it does nothing.
void PanelsStore::pushUndo()
{
    if (!m_isEditing)
        return;
    m_undoStack.append(m_workingButtons);
    while (m_undoStack.size() > undoLimit)
        m_undoStack.removeFirst();
    emit undoStackChanged();
    setRedoStack({});
}

void PanelsStore::undoEdit()
{
    stepThroughHistory(m_undoStack, m_redoStack);
}

void PanelsStore::redoEdit()
{
    stepThroughHistory(m_redoStack, m_undoStack);
}

// Undo and redo are the same step with the stacks exchanged. With A and B on the undo stack and C
// in the working copy, undo leaves A on the stack, B in the working copy and C on the redo stack;
// redo then brings C back. Each step takes one entry off one stack and puts one on the other, so
// their total does not grow and needs no trimming here.
void PanelsStore::stepThroughHistory(QList<QList<PanelButton>>& from, QList<QList<PanelButton>>& to)
{
    if (from.isEmpty())
        return;
    QList<PanelButton> restored = from.takeLast();
    to.append(m_workingButtons);
    emit undoStackChanged();
    emit redoStackChanged();
    setWorkingButtons(restored);
    scheduleCommit(commitDelay);
}

void PanelsStore::copySelection()
{
    if (m_selection.isEmpty()) {
        showToast(QStringLiteral("No buttons selected"), Toast::Style::info);
        return;
    }
    QList<PanelButton> copied;
    // Walks the buttons rather than the selection, because the set has no order and the copies
    // should keep the panel's.
    for (const PanelButton& button : std::as_const(m_workingButtons)) {
        if (m_selection.contains(button.id))
            copied.append(button);
    }
    setClipboard(copied);
    showToast(QStringLiteral("Copied ") + buttonCountText(copied.size()), Toast::Style::success);
}

void PanelsStore::cutSelection()
{
    if (m_selection.isEmpty()) {
        showToast(QStringLiteral("No buttons selected"), Toast::Style::info);
        return;
    }
    // The order matters: the copy and the undo step both need the buttons still in place, and the
    // removal reads m_selection, which is therefore cleared only afterwards.
    copySelection();
    pushUndo();
    m_workingButtons.removeIf([this](const PanelButton& button) { return m_selection.contains(button.id); });
    emit workingButtonsChanged();
    setSelection({});
    scheduleCommit(commitDelay);
    showToast(QStringLiteral("Cut buttons"), Toast::Style::success);
}

// The offsets are the point where the group's top left corner lands, not a shift from where it was
// copied. Unlike the paste at a point, this one neither snaps nor clamps.
void PanelsStore::paste(double offsetX, double offsetY)
{
    if (!std::isfinite(offsetX) || !std::isfinite(offsetY))
        return;
    if (m_clipboard.isEmpty()) {
        showToast(QStringLiteral("Nothing to paste"), Toast::Style::info);
        return;
    }
    if (!selectedPanelIndex()) {
        showToast(QStringLiteral("No panel selected"), Toast::Style::error);
        return;
    }
    pushUndo();
    const QList<PanelButton> pasted = clipboardCopies(QPointF(offsetX, offsetY));
    m_workingButtons.append(pasted);
    emit workingButtonsChanged();
    setSelection(idsOf(pasted));
    scheduleCommit(commitDelay);
    showToast(QStringLiteral("Pasted ") + buttonCountText(pasted.size()), Toast::Style::success);
}

QRectF PanelsStore::clipboardBounds() const
{
    if (m_clipboard.isEmpty())
        return {};
    // Starts from the first button, since starting from 0 would stretch the bounds to the canvas
    // origin. Buttons at (20, 30) sized 100 by 40 and at (150, 10) sized 50 by 50 give a corner at
    // (20, 10) and a size of 180 by 60.
    double minX = m_clipboard.first().x, minY = m_clipboard.first().y;
    double maxX = minX + m_clipboard.first().width, maxY = minY + m_clipboard.first().height;
    for (const PanelButton& button : m_clipboard) {
        minX = std::min(minX, button.x);
        minY = std::min(minY, button.y);
        maxX = std::max(maxX, button.x + button.width);
        maxY = std::max(maxY, button.y + button.height);
    }
    return QRectF(QPointF(minX, minY), QPointF(maxX, maxY));
}

// Moves the group so that its top left corner is at `origin`. With a corner at (20, 10) and origin
// (300, 200), a button at (150, 10) goes to (430, 200).
QList<PanelButton> PanelsStore::clipboardCopies(QPointF origin) const
{
    const QPointF start = clipboardBounds().topLeft();
    QList<PanelButton> copies;
    for (PanelButton copy : m_clipboard) {
        // Each paste needs new ids, because selecting, moving and deleting find buttons by id and
        // would otherwise hit the original too.
        copy.id = QUuid::createUuid();
        copy.x = copy.x - start.x() + origin.x();
        copy.y = copy.y - start.y() + origin.y();
        copies.append(copy);
    }
    return copies;
}
