/*
 * Shows a group move while it is live and turns its end into one change of the working buttons,
 * followed by overlap resolution and a delayed commit.
 */
#include "canvas/EditablePanelCanvas.h"

#include "canvas/CanvasGeometry.h"
#include "canvas/EditableTile.h"
#include "store/GridSnapping.h"
#include "store/PanelsStore.h"

#include <cmath>

void EditablePanelCanvas::followGroupDrag()
{
    for (EditableTile* tile : std::as_const(m_tileOrder)) {
        if (tile->isSelected())
            tile->updatePlacement();
    }
}

void EditablePanelCanvas::commitGroupMove(const QSizeF& translation)
{
    // The tiles go back to their stored places first; the store's answer moves them from there.
    m_groupDrag.reset();
    followGroupDrag();
    PanelsStore& store = m_context.services().store;
    const QSet<QUuid> selection = store.selection();
    if (selection.isEmpty())
        return;
    // The translation is snapped once for the whole group, so the buttons keep their distances
    // until clamping stops one at an edge.
    const double dx = snappedToGrid(translation.width(), CanvasGeometry::gridStep);
    const double dy = snappedToGrid(translation.height(), CanvasGeometry::gridStep);
    // A drag that rounds to nothing must not leave an undo step behind.
    if ((dx == 0 && dy == 0) || !std::isfinite(dx) || !std::isfinite(dy))
        return;
    store.pushUndo();
    QList<PanelButton> buttons = store.workingButtons();
    for (PanelButton& button : buttons) {
        if (!selection.contains(button.id))
            continue;
        button.x = clampIntoCanvas(button.x + dx, button.width, CanvasGeometry::canvasWidth);
        button.y = clampIntoCanvas(button.y + dy, button.height, CanvasGeometry::canvasHeight);
    }
    // The moved buttons go in first, as the overlap pass is given only their ids.
    store.setWorkingButtons(buttons);
    store.resolveOverlaps(selection, CanvasGeometry::fixedCanvasSize(), CanvasGeometry::gridStep);
    store.scheduleCommit(PanelsStore::commitDelay);
}
