// Quick edits of the canvas's context menus. Outside edit mode each change goes straight into
// the selected panel, is saved at once and takes a step on the quick-edit undo stack; in edit
// mode the same commands change the working copy and use the edit undo stack.

#include "store/PanelsStore.h"

#include "store/AbsentWhenEmpty.h"
#include "store/GridSnapping.h"
#include "store/OverlapResolver.h"

#include <algorithm>
#include <cmath>

namespace {

const QString floatingButtonHint = QStringLiteral("Drag the button into place, then click anywhere else to finish.");

// NaN and infinity have to be turned away before any clamping: a NaN compares false with
// everything, so std::min and std::max can hand it on as a coordinate.
bool isFinitePoint(QPointF point)
{
    return std::isfinite(point.x()) && std::isfinite(point.y());
}

} // namespace

// A command on a selected button acts on the whole selection. On an unselected button, or outside
// edit mode, it acts on that button alone and leaves the selection as it is.
QSet<QUuid> PanelsStore::contextTargetIDs(const QUuid& buttonID) const
{
    if (m_isEditing && m_selection.contains(buttonID))
        return m_selection;
    return {buttonID};
}

// Has to run before the buttons change, because it stores them as they are now. With no selected
// panel, nothing is recorded outside edit mode.
void PanelsStore::pushUndoSnapshot()
{
    if (m_isEditing) {
        pushUndo();
        return;
    }
    const auto panel = selectedPanel();
    if (!panel)
        return;
    // QList is implicitly shared, so a step costs little until the panel's buttons are next
    // changed.
    m_quickEditUndoStack.append(QuickEditSnapshot{panel->id, panel->buttons});
    while (m_quickEditUndoStack.size() > undoLimit)
        m_quickEditUndoStack.removeFirst();
    emit quickEditUndoStackChanged();
}

// Outside edit mode a step is used up: the buttons it replaces are not kept, so there is nothing
// to redo.
void PanelsStore::undo()
{
    if (m_isEditing) {
        undoEdit();
        return;
    }
    if (m_quickEditUndoStack.isEmpty())
        return;
    // The step leaves the stack before its panel is looked up. If that panel is gone the step is
    // dropped, and the next undo reaches the one below it.
    const QuickEditSnapshot step = m_quickEditUndoStack.takeLast();
    emit quickEditUndoStackChanged();
    // The step goes back into the panel it was taken from, whichever panel is selected now.
    const qsizetype index = indexOfPanel(step.panelID);
    if (index < 0)
        return;
    m_panels[index].buttons = step.buttons;
    emit panelsChanged();
    save();
    // The restored buttons may lack the floating one, as when the undone step was the paste that
    // created it. Its id is then cleared, so that no later move looks for it.
    const bool floatingRestored = m_floatingButtonID && std::any_of(step.buttons.begin(), step.buttons.end(),
                                                                     [this](const PanelButton& button) {
                                                                         return button.id == *m_floatingButtonID;
                                                                     });
    if (m_floatingButtonID && !floatingRestored)
        setFloatingButtonID(std::nullopt);
}

bool PanelsStore::canUndo() const
{
    return m_isEditing ? !m_undoStack.isEmpty() : !m_quickEditUndoStack.isEmpty();
}

// With takeUndoStep false the change adds no step of its own, and the next undo goes back past it.
// A run of colours can so be undone as one: a step for the first, none for the rest.
void PanelsStore::setColor(const QString& hex, const QSet<QUuid>& buttonIDs, bool takeUndoStep)
{
    if (takeUndoStep)
        pushUndoSnapshot();
    QList<PanelButton>* buttons = targetButtons();
    if (!buttons)
        return;
    for (PanelButton& button : *buttons) {
        if (buttonIDs.contains(button.id)) {
            // Assigning colorHex does not touch the cached colours, so they are refreshed right
            // after it.
            button.colorHex = hex;
            button.updateCachedColors();
        }
    }
    commitOrSave();
}

// Gives all the listed buttons one size. The finite check comes before the snapshot, so a refused
// size adds no undo step.
void PanelsStore::setSize(double width, double height, const QSet<QUuid>& buttonIDs, double gridStep)
{
    if (!std::isfinite(width) || !std::isfinite(height))
        return;
    // Written straight into the panel outside edit mode, so the smallest size a commit allows
    // holds here as well.
    const double newWidth = std::max(snappedToGrid(width, gridStep), minimumButtonSize);
    const double newHeight = std::max(snappedToGrid(height, gridStep), minimumButtonSize);
    pushUndoSnapshot();
    QList<PanelButton>* buttons = targetButtons();
    if (!buttons)
        return;
    for (PanelButton& button : *buttons) {
        if (!buttonIDs.contains(button.id))
            continue;
        button.width = newWidth;
        button.height = newHeight;
        // Pulls back a button that would now reach past the right or bottom edge: on a canvas 1000
        // wide, one at x 950 made 100 wide moves to min(950, 900) = 900. The inner max keeps that
        // limit from going negative when the button is larger than the canvas.
        button.x = std::min(button.x, std::max(0.0, canvasWidth - newWidth));
        button.y = std::min(button.y, std::max(0.0, canvasHeight - newHeight));
    }
    commitOrSave();
    // A QSet has no order, so with several buttons the one recorded is arbitrary.
    if (m_isEditing && !buttonIDs.isEmpty())
        setLastEditedButtonID(*buttonIDs.constBegin());
}

// Only marks the button; moveFloatingButton does the moving. The button must be in the selected
// panel, since that is where the move looks for it.
void PanelsStore::startFloatingMove(const QUuid& buttonID)
{
    if (m_isEditing)
        return;
    const auto panel = selectedPanel();
    if (!panel || std::none_of(panel->buttons.begin(), panel->buttons.end(),
                               [&buttonID](const PanelButton& button) { return button.id == buttonID; }))
        return;
    setFloatingButtonID(buttonID);
    showToast(floatingButtonHint, Toast::Style::info);
}

void PanelsStore::moveFloatingButton(QPointF translation, double gridStep)
{
    if (m_isEditing || !m_floatingButtonID || !isFinitePoint(translation))
        return;
    // A drag that snaps to nothing on both axes ends before the snapshot, so it adds no undo step.
    if (snappedToGrid(translation.x(), gridStep) == 0 && snappedToGrid(translation.y(), gridStep) == 0)
        return;
    pushUndoSnapshot();
    QList<PanelButton>* buttons = targetButtons();
    if (!buttons)
        return;
    const auto floating = std::find_if(buttons->begin(), buttons->end(),
                                       [this](const PanelButton& button) { return button.id == *m_floatingButtonID; });
    if (floating != buttons->end()) {
        // The sum is snapped rather than the translation alone, so a button that started off the
        // grid is aligned too. Clamping comes last because snapping can carry it over the edge.
        floating->x = clampIntoCanvas(snappedToGrid(floating->x + translation.x(), gridStep), floating->width, canvasWidth);
        floating->y =
            clampIntoCanvas(snappedToGrid(floating->y + translation.y(), gridStep), floating->height, canvasHeight);
        // The last argument is the lowest top edge at which the button still fits, or 0 if it is
        // taller than the canvas.
        OverlapResolver::slideDown(*floating, *buttons, gridStep, std::max(0.0, canvasHeight - floating->height));
    }
    commitOrSave();
}

// In edit mode the copies become the selection. Outside it the last copy becomes the floating
// button, and if no id matched nothing floats.
void PanelsStore::duplicateButtons(const QSet<QUuid>& buttonIDs, double offsetX, double offsetY)
{
    if (!std::isfinite(offsetX) || !std::isfinite(offsetY))
        return;
    pushUndoSnapshot();
    QList<PanelButton>* buttons = targetButtons();
    if (!buttons)
        return;
    const QList<PanelButton> copies = appendDuplicates(*buttons, buttonIDs, offsetX, offsetY);
    commitOrSave();
    if (m_isEditing)
        setSelection(idsOf(copies));
    else if (!copies.isEmpty()) {
        setFloatingButtonID(copies.last().id);
        showToast(QStringLiteral("Drag the copy into place, then click anywhere else to finish."), Toast::Style::info);
    }
}

// Copies follow the order of the panel's list, not of the set. When no id matches, the earlier
// clipboard stays.
void PanelsStore::copyButtonsForPaste(const QSet<QUuid>& buttonIDs)
{
    const QList<PanelButton>* source = targetButtonsToRead();
    if (!source)
        return;
    QList<PanelButton> copied;
    for (const PanelButton& button : *source) {
        if (buttonIDs.contains(button.id))
            copied.append(button);
    }
    if (copied.isEmpty())
        return;
    setClipboard(copied);
    showToast(copied.size() == 1 ? QStringLiteral("Button copied. Right-click on any panel to paste it.")
                                 : QString::number(copied.size())
                                       + QStringLiteral(" buttons copied. Right-click on any panel to paste them."),
              Toast::Style::success);
}

void PanelsStore::paste(QPointF point, double gridStep)
{
    if (m_clipboard.isEmpty() || !selectedPanelIndex() || !isFinitePoint(point))
        return;
    // The clamps below get the size of the whole group, so its buttons are placed together and
    // keep their layout.
    const QRectF bounds = clipboardBounds();
    // A group wider or taller than the canvas starts at its edge.
    const double originX = clampIntoCanvas(snappedToGrid(point.x(), gridStep), bounds.width(), canvasWidth);
    const double originY = clampIntoCanvas(snappedToGrid(point.y(), gridStep), bounds.height(), canvasHeight);
    QList<PanelButton> copies = clipboardCopies(QPointF(originX, originY));
    pushUndoSnapshot();
    QList<PanelButton>* buttons = targetButtons();
    // Only a single button slides away from others; sliding the buttons of a group one by one
    // would change their spacing.
    if (copies.size() == 1)
        OverlapResolver::slideDown(copies.first(), *buttons, gridStep, std::max(0.0, canvasHeight - copies.first().height));
    buttons->append(copies);
    commitOrSave();
    if (m_isEditing) {
        setSelection(idsOf(copies));
    } else if (copies.size() == 1) {
        setFloatingButtonID(copies.first().id);
        showToast(floatingButtonHint, Toast::Style::info);
    }
}

void PanelsStore::deleteButtons(const QSet<QUuid>& buttonIDs)
{
    // The floating id, the selection and the last edited id are each cleared of the deleted
    // buttons, so none of them names a button that is gone.
    if (m_floatingButtonID && buttonIDs.contains(*m_floatingButtonID))
        setFloatingButtonID(std::nullopt);
    pushUndoSnapshot();
    if (QList<PanelButton>* buttons = targetButtons()) {
        buttons->removeIf([&buttonIDs](const PanelButton& button) { return buttonIDs.contains(button.id); });
        commitOrSave();
    }
    setSelection(m_selection - buttonIDs);
    if (m_lastEditedButtonID && buttonIDs.contains(*m_lastEditedButtonID))
        setLastEditedButtonID(std::nullopt);
}

void PanelsStore::addButton(const QString& label, const std::optional<QString>& output,
                            const std::optional<QString>& imagePath, QPointF point, double gridStep)
{
    if (!selectedPanelIndex() || !isFinitePoint(point))
        return;
    PanelButton button(QUuid::createUuid(), label,
                       clampIntoCanvas(snappedToGrid(point.x(), gridStep), newButtonWidth, canvasWidth),
                       clampIntoCanvas(snappedToGrid(point.y(), gridStep), newButtonHeight, canvasHeight),
                       newButtonWidth, newButtonHeight);
    button.output = absentWhenEmpty(output);
    button.setImagePath(absentWhenEmpty(imagePath));
    button.colorHex = newButtonColorHex;
    button.updateCachedColors();
    // The checks that can refuse the button are all above, so a refused call adds no undo step.
    pushUndoSnapshot();
    QList<PanelButton>* buttons = targetButtons();
    // The slide has to come before the append, which copies the button: a later change to the
    // local one would not reach the panel.
    OverlapResolver::slideDown(button, *buttons, gridStep, canvasHeight - newButtonHeight);
    buttons->append(button);
    commitOrSave();
    if (m_isEditing)
        setSelection({button.id});
}
