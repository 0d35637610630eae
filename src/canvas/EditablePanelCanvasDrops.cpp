/*
 * Takes button templates dragged over the canvas as plain text. The drag events decide whether the
 * text is welcome and switch the highlight; a drop tests the same conditions again and queues the
 * rest, and a later turn of the event loop parses the text and builds the button. That button goes
 * to the working copy and, when a panel is selected, to the panel's own buttons, and ends up as
 * the selection.
 */
#include "canvas/EditablePanelCanvas.h"

#include "canvas/CanvasGeometry.h"
#include "canvas/DropTargetOverlay.h"
#include "canvas/TemplateDropPayload.h"
#include "store/GridSnapping.h"
#include "store/PanelsStore.h"

#include <QDropEvent>
#include <QMimeData>

namespace {

// Templates travel as plain text. Qt also offers files and links as text; those are not taken.
bool isPlainTextDrag(const QMimeData* data)
{
    return data && data->hasFormat(QStringLiteral("text/plain")) && !data->hasUrls();
}

} // namespace

void EditablePanelCanvas::dragEnterEvent(QDragEnterEvent* event)
{
    // Enter and move share one decision, so a drag gets the same answer on arrival as on its way.
    dragMoveEvent(event);
}

void EditablePanelCanvas::dragMoveEvent(QDragMoveEvent* event)
{
    // Only text is taken, and only in edit mode; elsewhere the drag shows nothing.
    if (!m_context.services().store.isEditing() || !isPlainTextDrag(event->mimeData())) {
        setDropTargeted(false);
        event->ignore();
        return;
    }
    setDropTargeted(true);
    event->acceptProposedAction();
}

void EditablePanelCanvas::dragLeaveEvent(QDragLeaveEvent*)
{
    setDropTargeted(false);
}

void EditablePanelCanvas::dropEvent(QDropEvent* event)
{
    setDropTargeted(false);
    if (handleDrop(event->mimeData(), canvasPoint(event->position())))
        event->acceptProposedAction();
    else
        event->ignore();
}

bool EditablePanelCanvas::handleDrop(const QMimeData* data, const QPointF& location)
{
    if (!m_context.services().store.isEditing() || !isPlainTextDrag(data))
        return false;
    // The text is taken out now because the mime data belongs to the drag and may be gone when the
    // queued call runs. With the canvas as context, the call is dropped if the canvas is destroyed
    // first.
    QMetaObject::invokeMethod(
        this, [this, payload = data->text(), location] { createButtonFromTemplateDrop(payload, location); },
        Qt::QueuedConnection);
    return true;
}

void EditablePanelCanvas::createButtonFromTemplateDrop(const QString& payload, const QPointF& point)
{
    const std::optional<TemplateDropPayload> read = TemplateDropPayload::read(payload);
    if (!read)
        return;
    const double width = read->width;
    const double height = read->height;
    const double step = CanvasGeometry::gridStep;
    // The point is the centre: at x 200 a button 100 wide has its left edge at 150 before
    // snapping. Clamping comes last, as snapping could push the edge out again.
    PanelButton button(QUuid::createUuid(), read->buttonTemplate.label,
                       clampIntoCanvas(snappedToGrid(point.x() - width / 2, step), width, CanvasGeometry::canvasWidth),
                       clampIntoCanvas(snappedToGrid(point.y() - height / 2, step), height, CanvasGeometry::canvasHeight),
                       width, height);
    button.output = read->buttonTemplate.output;
    button.colorHex = read->buttonTemplate.colorHex.value_or(PanelsStore::newButtonColorHex);
    button.setTextColorHex(read->buttonTemplate.textColorHex);
    button.updateCachedColors();

    m_groupDrag.reset();
    PanelsStore& store = m_context.services().store;
    store.pushUndo();
    QList<PanelButton> buttons = store.workingButtons();
    buttons.append(button);
    store.setWorkingButtons(buttons);
    // Without a selected panel the button stays in the working copy and nothing is saved.
    if (const std::optional<qsizetype> index = store.selectedPanelIndex()) {
        QList<PanelDefinition> panels = store.panels();
        panels[*index].buttons = buttons;
        store.setPanels(panels);
        store.save();
    }
    store.setSelection({button.id});
}

void EditablePanelCanvas::setDropTargeted(bool targeted)
{
    m_isDropTargeted = targeted;
    m_dropOverlay->setVisible(targeted && m_context.services().store.isEditing());
}
