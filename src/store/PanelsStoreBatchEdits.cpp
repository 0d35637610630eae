// Edits of the selected buttons from the inspector, the button editor and the canvas: size
// presets, size matching, font sizes, the inspector's field setters, the editor's save and the
// push that clears buttons just moved or resized.

#include "store/PanelsStore.h"

#include "store/AbsentWhenEmpty.h"
#include "store/BackupManager.h"
#include "store/GridSnapping.h"
#include "store/OverlapResolver.h"
#include "store/ReadingOrder.h"
#include "store/ToastText.h"

#include <algorithm>
#include <cmath>

namespace {

// Sizes closer together than this count as one size when selectedFontSize() reads a mixed
// selection: 14 and 14.00005 are reported as 14, 14 and 14.001 as mixed. The setters don't use it;
// they compare sizes exactly.
constexpr double fontSizeTolerance = 0.0001;
const QString multiplicationSign = QStringLiteral("\u00D7");

// Not-a-number and positive infinity give the largest size, negative infinity the smallest.
double clampedFontSize(double size)
{
    // Needs its own check before the clamp: every comparison with not-a-number is false, so
    // std::clamp would hand it back unchanged and it would end up in a button.
    if (std::isnan(size))
        return PanelsStore::maximumFontSize;
    return std::clamp(size, PanelsStore::minimumFontSize, PanelsStore::maximumFontSize);
}

// Which sides a match copies, and how its toasts name them.
struct MatchedSides {
    // At least one has to be true. The texts below test for both, then for width, and take
    // whatever is left as height, so two false values would read as a height match.
    bool width, height;

    QString name() const
    {
        return width && height ? QStringLiteral("size") : (width ? QStringLiteral("width") : QStringLiteral("height"));
    }
    QString toWhat() const
    {
        // Carries the side's name inside the phrase, because the toast for a match led by the last
        // edited button names the number of buttons where the other toast has name().
        return width && height ? QStringLiteral(" to ") : (width ? QStringLiteral(" to width ") : QStringLiteral(" to height "));
    }
    QString value(const PanelButton& reference) const
    {
        const QString w = wholePointsText(reference.width), h = wholePointsText(reference.height);
        return (width && height ? w + multiplicationSign + h : (width ? w : h)) + QStringLiteral("pt");
    }
};

// Gives a copy, so the reference keeps its size while the caller writes to the working buttons.
// Gives nothing when no button was edited last, when that button is no longer selected, or when
// its id is not in the working copy.
std::optional<PanelButton> lastEditedReference(const QList<PanelButton>& working, const std::optional<QUuid>& lastEdited,
                                               const QSet<QUuid>& selection)
{
    if (!lastEdited || !selection.contains(*lastEdited))
        return std::nullopt;
    for (const PanelButton& button : working) {
        if (button.id == *lastEdited)
            return button;
    }
    return std::nullopt;
}

std::optional<PanelButton> readingOrderReference(const QList<PanelButton>& working, const QSet<QUuid>& selection)
{
    // Sorting happens on this separate list, so picking a reference leaves the order of the
    // working buttons alone.
    QList<PanelButton> selected;
    for (const PanelButton& button : working) {
        if (selection.contains(button.id))
            selected.append(button);
    }
    if (selected.isEmpty())
        return std::nullopt;
    // Uses the row tolerance that a commit sorts with, so "first" here agrees with the order the
    // buttons take when committed.
    ReadingOrder::sort(selected, PanelsStore::rowTolerance);
    return selected.first();
}

} // namespace

void PanelsStore::resizeSelection(double width, double height, double gridStep)
{
    // Checked before the undo step, so a size that is not a finite number leaves no trace at all.
    if (!std::isfinite(width) || !std::isfinite(height))
        return;
    if (m_selection.isEmpty()) {
        showToast(QStringLiteral("No buttons selected"), Toast::Style::warning);
        return;
    }
    pushUndo();
    // No minimum here: the commit raises sizes below the smallest allowed.
    const double newWidth = snappedToGrid(width, gridStep);
    const double newHeight = snappedToGrid(height, gridStep);
    for (PanelButton& button : m_workingButtons) {
        if (m_selection.contains(button.id)) {
            button.width = newWidth;
            button.height = newHeight;
        }
    }
    emit workingButtonsChanged();
    // Scheduling replaces a commit still waiting, so several quick resizes end in one commit. That
    // commit also snaps the buttons to the store's own grid and sorts them.
    scheduleCommit(commitDelay);
    showToast(QStringLiteral("Resized ") + buttonCountText(m_selection.size()) + QStringLiteral(" to ")
                  + wholePointsText(width) + multiplicationSign + wholePointsText(height),
              Toast::Style::success);
}

void PanelsStore::matchWidth()
{
    matchSelection(MatchedSize::width);
}

void PanelsStore::matchHeight()
{
    matchSelection(MatchedSize::height);
}

void PanelsStore::matchSize()
{
    matchSelection(MatchedSize::both);
}

void PanelsStore::matchSelection(MatchedSize matched)
{
    if (m_selection.isEmpty()) {
        showToast(QStringLiteral("No buttons selected"), Toast::Style::warning);
        return;
    }
    // Each side is copied unless the other one alone was asked for: width gives {true, false},
    // height gives {false, true}, both gives {true, true}.
    const MatchedSides sides{matched != MatchedSize::height, matched != MatchedSize::width};
    // The button last resized on the canvas leads while it is selected; otherwise the selected
    // button a reader meets first, which takes part in the match itself.
    std::optional<PanelButton> reference = lastEditedReference(m_workingButtons, m_lastEditedButtonID, m_selection);
    // Kept because reference is filled either way below, while the loop and the toast still depend
    // on where it came from.
    const bool byLastEdited = reference.has_value();
    if (!byLastEdited)
        reference = readingOrderReference(m_workingButtons, m_selection);
    // Reached when the selection holds no id of a working button. Returning before pushUndo()
    // avoids an undo step for a match that has nothing to copy.
    if (!reference)
        return;
    pushUndo();
    for (PanelButton& button : m_workingButtons) {
        // The last edited button is left out as the source of the match. A reference found by
        // reading order does pass through the loop, but only receives its own size again.
        if (!m_selection.contains(button.id) || (byLastEdited && button.id == reference->id))
            continue;
        if (sides.width)
            button.width = reference->width;
        if (sides.height)
            button.height = reference->height;
    }
    emit workingButtonsChanged();
    scheduleCommit(commitDelay);
    // The count leaves out the last edited button, which gave its size and did not change: with
    // three selected, two were matched. When it is the only one selected, no toast appears.
    if (!byLastEdited)
        showToast(QStringLiteral("Matched ") + sides.name() + QStringLiteral(" to ") + sides.value(*reference),
                  Toast::Style::success);
    else if (m_selection.size() > 1)
        showToast(QStringLiteral("Matched ") + buttonCountText(m_selection.size() - 1) + sides.toWhat()
                      + sides.value(*reference),
                  Toast::Style::success);
}

// Gives nothing both for mixed sizes and when no working button is selected, so a caller cannot
// tell the two apart from the result. Each size is compared with the first one found, not with its
// neighbour, so small differences cannot add up unnoticed.
std::optional<double> PanelsStore::selectedFontSize() const
{
    std::optional<double> first;
    for (const PanelButton& button : m_workingButtons) {
        if (!m_selection.contains(button.id))
            continue;
        const double size = button.fontSize().value_or(defaultFontSize);
        // The comparison that follows is negated on purpose: a difference that is not a number
        // fails "less than" and therefore counts as mixed.
        if (!first)
            first = size;
        else if (!(std::abs(size - *first) < fontSizeTolerance))
            return std::nullopt;
    }
    return first;
}

void PanelsStore::adjustFontSizeForSelection(double step)
{
    if (!std::isfinite(step))
        return;
    // The step is added to each button's own size, so a mixed selection keeps its differences
    // until a limit is reached: 14 and 18 with a step of 2 become 16 and 20 if both lie within the
    // limits.
    changeSelectedFontSizes([step](const PanelButton& button) -> std::optional<double> {
        const double current = button.fontSize().value_or(defaultFontSize);
        const double next = clampedFontSize(current + step);
        // At the limit the clamped result equals the current size, and returning nothing tells
        // changeSelectedFontSizes() to leave the button alone.
        return next != current ? std::optional<double>(next) : std::nullopt;
    });
}

void PanelsStore::setFontSizeForSelection(double size)
{
    const double clamped = clampedFontSize(size);
    changeSelectedFontSizes([clamped](const PanelButton& button) -> std::optional<double> {
        // A button without a size of its own differs from every number here, so it is given an
        // explicit size even when that equals the default.
        return button.fontSize() != clamped ? std::optional<double>(clamped) : std::nullopt;
    });
}

// Font sizes take no undo step, and a change that changes nothing asks for no commit, so
// clicks at the limit cost no file writes.
void PanelsStore::changeSelectedFontSizes(const std::function<std::optional<double>(const PanelButton&)>& newSize)
{
    if (!m_isEditing || m_selection.isEmpty() || m_workingButtons.isEmpty())
        return;
    bool changed = false;
    for (PanelButton& button : m_workingButtons) {
        if (!m_selection.contains(button.id))
            continue;
        if (const std::optional<double> size = newSize(button)) {
            button.setFontSize(size);
            changed = true;
        }
    }
    if (!changed)
        return;
    emit workingButtonsChanged();
    scheduleCommit(commitDelay);
}

void PanelsStore::editSelectedButtons(const std::function<void(PanelButton&)>& change, BatchEditOptions options)
{
    editButtons(m_selection, change, options);
}

void PanelsStore::editButtons(const QSet<QUuid>& ids, const std::function<void(PanelButton&)>& change,
                              BatchEditOptions options)
{
    if (ids.isEmpty())
        return;
    // Comes before any change, so that the step holds the buttons as they were.
    if (options.registerUndo)
        pushUndo();
    if (m_isEditing) {
        for (PanelButton& button : m_workingButtons) {
            if (ids.contains(button.id))
                change(button);
        }
        emit workingButtonsChanged();
        const auto index = selectedPanelIndex();
        if (options.mirrorToPanel && index) {
            // Copies the working buttons as they are, not yet snapped or sorted, so the panel
            // shows the edit before the delayed commit. The commit later replaces both lists with
            // the normalised one.
            m_panels[*index].buttons = m_workingButtons;
            emit panelsChanged();
        }
    } else {
        const auto index = selectedPanelIndex();
        if (!index)
            return;
        for (PanelButton& button : m_panels[*index].buttons) {
            if (ids.contains(button.id))
                change(button);
        }
        emit panelsChanged();
    }
    // Outside edit mode this commit only saves.
    scheduleCommit(commitDelay);
}

void PanelsStore::setColorHexForSelection(const std::optional<QString>& hex, BatchEditOptions options)
{
    // Capturing by reference is enough, since editButtons() runs the change before it returns and
    // does not keep it.
    editSelectedButtons([&hex](PanelButton& button) {
        button.colorHex = hex;
        button.updateCachedColors();
    }, options);
}

void PanelsStore::setTextColorHexForSelection(const std::optional<QString>& hex, BatchEditOptions options)
{
    editSelectedButtons([&hex](PanelButton& button) {
        button.setTextColorHex(hex);
        button.updateCachedColors();
    }, options);
}

void PanelsStore::setLabelForSelection(const QString& label, BatchEditOptions options)
{
    editSelectedButtons([&label](PanelButton& button) { button.label = label; }, options);
}

void PanelsStore::setImagePathForSelection(const std::optional<QString>& path, BatchEditOptions options)
{
    editSelectedButtons([&path](PanelButton& button) { button.setImagePath(path); }, options);
}

void PanelsStore::setOutputForSelection(const std::optional<QString>& output, BatchEditOptions options)
{
    editSelectedButtons([&output](PanelButton& button) { button.output = output; }, options);
}

void PanelsStore::setLabelForButton(const QUuid& buttonID, const QString& label, BatchEditOptions options)
{
    // Without this check an unknown id would still let editButtons() take an undo step and
    // schedule a commit.
    if (hasButton(buttonID))
        editButtons({buttonID}, [&label](PanelButton& button) { button.label = label; }, options);
}

void PanelsStore::setOutputForButton(const QUuid& buttonID, const std::optional<QString>& output,
                                     BatchEditOptions options)
{
    if (hasButton(buttonID))
        editButtons({buttonID}, [&output](PanelButton& button) { button.output = output; }, options);
}

bool PanelsStore::hasButton(const QUuid& buttonID) const
{
    const QList<PanelButton>* buttons = targetButtonsToRead();
    return buttons && std::any_of(buttons->begin(), buttons->end(), [&buttonID](const PanelButton& button) {
        return button.id == buttonID;
    });
}

void PanelsStore::updateButton(const QUuid& buttonID, const QString& label, const std::optional<QString>& output,
                               const std::optional<QString>& imagePath)
{
    if (!hasButton(buttonID))
        return;
    // Outside edit mode the change cannot be undone, so the panel is first kept as a version. This
    // has to happen before the button is written to.
    if (!m_isEditing)
        m_services.backups.savePanelVersion(m_panels.at(*selectedPanelIndex()));
    pushUndoSnapshot();
    QList<PanelButton>& buttons = *targetButtons();
    // The search result is used without comparing it to the end, which relies on the hasButton()
    // check above. Keep that check if this method is rearranged.
    PanelButton& button = *std::find_if(buttons.begin(), buttons.end(),
                                        [&buttonID](const PanelButton& candidate) { return candidate.id == buttonID; });
    button.label = label;
    button.output = absentWhenEmpty(output);
    button.setImagePath(absentWhenEmpty(imagePath));
    commitOrSave();
}

// Moves buttons in the working copy only. It takes no undo step and schedules no commit; both are
// left to the caller.
void PanelsStore::resolveOverlaps(const QSet<QUuid>& movedIDs, QSizeF canvasSize, double step)
{
    if (movedIDs.isEmpty() || !std::isfinite(canvasSize.width()) || !std::isfinite(canvasSize.height())
        || !std::isfinite(step))
        return;
    if (OverlapResolver::pushClear(m_workingButtons, movedIDs, canvasSize, step, overlapPassLimit))
        emit workingButtonsChanged();
}
