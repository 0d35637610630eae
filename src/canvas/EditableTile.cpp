/*
 * Draws one button in edit mode and turns mouse gestures into selection, group moves and resizes.
 * A press records where it began and whether it hit a handle, moves past a small threshold change
 * live state only, and the release commits the result or counts as a click. The live translation
 * of a move is shared with the canvas, while that of a resize is kept here. Position and size are
 * worked out from the button plus this live state, so the live state has to be cleared once the
 * commit is made.
 */
#include "canvas/EditableTile.h"

#include "canvas/ButtonContextMenu.h"
#include "canvas/ButtonEditorSheet.h"
#include "canvas/ButtonFont.h"
#include "canvas/CanvasContext.h"
#include "canvas/CanvasGeometry.h"
#include "canvas/GroupDrag.h"
#include "model/images/ImageThumbnailCache.h"
#include "model/settings/SettingsManager.h"
#include "model/widgets/SemanticColors.h"
#include "store/GridSnapping.h"
#include "store/PanelsStore.h"

#include <QApplication>
#include <QGraphicsSceneMouseEvent>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

constexpr double handleRadius = EditableTile::handleDiameter / 2;
// The green the reference button's handles are drawn in.
const QColor referenceGreen(52, 199, 89);
// Painted in this order, which the backward search in handleAt relies on.
constexpr EditableTile::Corner corners[] = {EditableTile::Corner::tl, EditableTile::Corner::tr,
                                            EditableTile::Corner::bl, EditableTile::Corner::br};

// A left corner moves x and changes the width the opposite way; a right corner changes the width
// alone.
bool movesLeftEdge(EditableTile::Corner corner)
{
    return corner == EditableTile::Corner::tl || corner == EditableTile::Corner::bl;
}

bool movesTopEdge(EditableTile::Corner corner)
{
    return corner == EditableTile::Corner::tl || corner == EditableTile::Corner::tr;
}

QSizeF translationBetween(const QPointF& from, const QPointF& to)
{
    return {to.x() - from.x(), to.y() - from.y()};
}

} // namespace

EditableTile::EditableTile(const PanelButton& button, CanvasContext& context, GroupDrag& groupDrag,
                           std::function<void()> onGroupDragChanged,
                           std::function<void(const QSizeF&)> onCommitGroupMove, QGraphicsItem* parent)
    : QGraphicsObject(parent), m_button(button), m_context(context), m_groupDrag(groupDrag),
      m_onGroupDragChanged(std::move(onGroupDragChanged)), m_onCommitGroupMove(std::move(onCommitGroupMove))
{
    // The right button has to be accepted as well, or the scene would not deliver the presses that
    // open the context menu.
    setAcceptedMouseButtons(Qt::LeftButton | Qt::RightButton);
    // These two calls give a new tile its font, preview setting, handles and position before it is
    // first painted.
    settingsChanged();
    selectionChanged();
}

EditableTile::~EditableTile()
{
    // A sheet still open belongs to a button that is gone: it closes without saving.
    if (m_sheet) {
        m_sheet->hide();
        // Deletion waits for the event loop, so the sheet survives if one of its own signals led
        // here.
        m_sheet->deleteLater();
    }
}

void EditableTile::setButton(const PanelButton& button)
{
    // Compared before the old button is overwritten; a changed font family arrives through
    // settingsChanged instead.
    const bool fontChanged = button.fontSize() != m_button.fontSize();
    // The bounding rectangle depends on the button's size, and the scene must hear of a change
    // before it happens.
    prepareGeometryChange();
    m_button = button;
    if (fontChanged)
        m_font = ButtonFont::font(m_context.services().settings.fontFamily(), m_button.fontSize());
    updatePlacement();
    update();
}

void EditableTile::settingsChanged()
{
    SettingsManager& settings = m_context.services().settings;
    m_font = ButtonFont::font(settings.fontFamily(), m_button.fontSize());
    m_showImagePreviews = settings.showImageButtonPreviews();
    update();
}

void EditableTile::selectionChanged()
{
    if (const bool selected = isSelected(); selected != m_showsHandles) {
        // Handles widen the bounding rectangle by their radius of 8 on each side, 16 in width and
        // in height, so the scene is told before the flag flips.
        prepareGeometryChange();
        m_showsHandles = selected;
    }
    // Needed even when the handles stay as they are, because the selection also decides whether
    // the group move shifts this tile.
    updatePlacement();
    update();
}

bool EditableTile::isSelected() const
{
    return m_context.services().store.selection().contains(m_button.id);
}

QColor EditableTile::handleColor(const QPalette& colors) const
{
    const PanelsStore& store = m_context.services().store;
    if (store.lastEditedButtonID() == m_button.id && store.selection().size() >= 2)
        return referenceGreen;
    return SemanticColors::accent(colors);
}

QSizeF EditableTile::liveSize() const
{
    // A button without a drawable frame counts as an empty one at the origin, which leaves the
    // minimum size to draw.
    const QRectF frame = CanvasGeometry::drawableFrame(m_button).value_or(QRectF());
    return {std::max(CanvasGeometry::minSize, frame.width() + m_liveResize.width()),
            std::max(CanvasGeometry::minSize, frame.height() + m_liveResize.height())};
}

void EditableTile::updatePlacement()
{
    const QRectF frame = CanvasGeometry::drawableFrame(m_button).value_or(QRectF());
    QPointF offset = frame.topLeft();
    if (m_groupDrag.isDragging && isSelected())
        offset += QPointF(m_groupDrag.translation.width(), m_groupDrag.translation.height());
    // A left or top edge stops where the tile reaches its minimum size, so the opposite edge stays
    // put. Were the minimum 40, a tile 100 wide whose left edge is dragged 75 to the right would
    // shift by 60 and keep its right edge at 100.
    if (m_resizingCorner && movesLeftEdge(*m_resizingCorner))
        offset.rx() += std::min(m_liveTranslation.width(), frame.width() - CanvasGeometry::minSize);
    if (m_resizingCorner && movesTopEdge(*m_resizingCorner))
        offset.ry() += std::min(m_liveTranslation.height(), frame.height() - CanvasGeometry::minSize);
    setPos(offset);
}

bool EditableTile::isEditingText() const
{
    return !m_sheet.isNull();
}

ButtonEditorSheet* EditableTile::editorSheet() const
{
    return m_sheet;
}

void EditableTile::handleTap(Qt::KeyboardModifiers modifiers)
{
    PanelsStore& store = m_context.services().store;
    if (modifiers.testFlag(Qt::ControlModifier))
        store.toggleSelection(m_button.id);
    else
        store.setSelection({m_button.id});
}

void EditableTile::dragChanged(const QSizeF& translation)
{
    if (m_resizingCorner)
        return;
    if (!m_groupDrag.isDragging) {
        // The selection is settled once, at the start of the move: an unselected tile becomes the
        // only one selected, while a selected tile takes the others along.
        PanelsStore& store = m_context.services().store;
        if (!store.selection().contains(m_button.id))
            store.setSelection({m_button.id});
        m_groupDrag.isDragging = true;
    }
    m_groupDrag.translation = translation;
    // The other selected tiles read the same GroupDrag, but they move only when the canvas places
    // them again.
    m_onGroupDragChanged();
}

void EditableTile::dragEnded(const QSizeF& translation)
{
    if (m_resizingCorner)
        return;
    m_onCommitGroupMove(translation);
}

void EditableTile::resizeChanged(const QSizeF& translation, Corner corner)
{
    const double dx = translation.width();
    const double dy = translation.height();
    prepareGeometryChange();
    m_resizingCorner = corner;
    m_liveTranslation = translation;
    // The size grows against the drag on left and top corners: dragging tl by (10, -5) makes the
    // tile 10 narrower and 5 higher. The plain translation is kept beside it for updatePlacement.
    m_liveResize = QSizeF(movesLeftEdge(corner) ? -dx : dx, movesTopEdge(corner) ? -dy : dy);
    updatePlacement();
    update();
}

void EditableTile::resizeEnded(const QSizeF& translation, Corner corner)
{
    // The store is changed while the live values still stand. The placement is worked out again
    // after they are cleared, replacing any made during the commit.
    commitResize(corner, translation);
    prepareGeometryChange();
    m_resizingCorner.reset();
    m_liveResize = QSizeF(0, 0);
    m_liveTranslation = QSizeF(0, 0);
    updatePlacement();
    update();
}

void EditableTile::commitResize(Corner corner, const QSizeF& translation)
{
    PanelsStore& store = m_context.services().store;
    QList<PanelButton> buttons = store.workingButtons();
    // The tile holds a copy, so the button is looked up by id in the current working list. If it
    // is gone, nothing changes and no undo step is pushed.
    const auto found = std::find_if(buttons.begin(), buttons.end(),
                                    [this](const PanelButton& button) { return button.id == m_button.id; });
    if (found == buttons.end())
        return;
    store.pushUndo();

    const double dx = translation.width();
    const double dy = translation.height();
    PanelButton& button = *found;
    // The edges opposite the handle stay fixed in this raw frame: a left handle dragged by 12
    // turns x 40 and width 100 into x 52 and width 88, with the right edge still at 140.
    const double rawX = movesLeftEdge(corner) ? button.x + dx : button.x;
    const double rawY = movesTopEdge(corner) ? button.y + dy : button.y;
    const double rawWidth = movesLeftEdge(corner) ? button.width - dx : button.width + dx;
    const double rawHeight = movesTopEdge(corner) ? button.height - dy : button.height + dy;

    const double step = CanvasGeometry::gridStep;
    // The size is settled before the position, because clamping needs the final width and height.
    button.width = std::max(CanvasGeometry::minSize, snappedToGrid(rawWidth, step));
    button.height = std::max(CanvasGeometry::minSize, snappedToGrid(rawHeight, step));
    button.x = clampIntoCanvas(snappedToGrid(rawX, step), button.width, CanvasGeometry::canvasWidth);
    button.y = clampIntoCanvas(snappedToGrid(rawY, step), button.height, CanvasGeometry::canvasHeight);
    store.setWorkingButtons(buttons);
    store.setLastEditedButtonID(m_button.id);
    store.resolveOverlaps({m_button.id}, CanvasGeometry::fixedCanvasSize(), step);
    store.scheduleCommit(PanelsStore::commitDelay);
}

void EditableTile::beginTextEdit()
{
    // One sheet at a time: a further request leaves the open one as it is.
    if (m_sheet)
        return;
    m_sheet = ButtonEditorSheet::openEditButton(m_context.services().store, m_button, m_context.host());
    // The signal comes whether the sheet was accepted or cancelled, and clearing the pointer lets
    // the next request open a new one.
    connect(m_sheet, &QDialog::finished, this, [this] { m_sheet = nullptr; });
}

void EditableTile::secondaryClick(const QPoint& screenPosition)
{
    // The menu may outlive the item: an undo while it is open can remove the button.
    const ButtonContextMenu menu(m_context.services().store, m_button, [item = QPointer<EditableTile>(this)] {
        if (item)
            item->beginTextEdit();
    });
    m_context.showMenu(menu.makeMenu(m_context.host()), screenPosition);
}

QPointF EditableTile::cornerPoint(Corner corner) const
{
    const QSizeF size = liveSize();
    // In item coordinates, where the frame starts at (0, 0); the live size makes the handles
    // follow a resize.
    return {movesLeftEdge(corner) ? 0.0 : size.width(), movesTopEdge(corner) ? 0.0 : size.height()};
}

double EditableTile::handleMargin() const
{
    return m_showsHandles ? handleRadius : 0;
}

std::optional<EditableTile::Corner> EditableTile::handleAt(const QPointF& point) const
{
    if (!m_showsHandles)
        return std::nullopt;
    // The last corner drawn lies on top where handles of a small tile overlap.
    for (auto corner = std::rbegin(corners); corner != std::rend(corners); ++corner) {
        // Measured from the handle's centre, so the area that answers is the circle that is drawn,
        // including the part outside the frame.
        const QPointF offset = point - cornerPoint(*corner);
        if (std::hypot(offset.x(), offset.y()) <= handleRadius)
            return *corner;
    }
    return std::nullopt;
}

QImage EditableTile::faceImage() const
{
    const QString path = m_button.imagePath().value_or(QString());
    // A null image makes paint draw the label face instead.
    if (!m_showImagePreviews || path.isEmpty())
        return {};
    return ImageThumbnailCache::shared().image(path);
}

QRectF EditableTile::boundingRect() const
{
    const double margin = handleMargin();
    return QRectF(QPointF(0, 0), liveSize()).adjusted(-margin, -margin, margin, margin);
}

QPainterPath EditableTile::shape() const
{
    QPainterPath path;
    path.addRect(QRectF(QPointF(0, 0), liveSize()));
    // The handles belong to the shape, so a press on their outer part still reaches this tile.
    if (m_showsHandles) {
        for (const Corner corner : corners)
            path.addEllipse(cornerPoint(corner), handleRadius, handleRadius);
    }
    // Each circle overlaps the rectangle. The default odd-even rule would turn those overlaps into
    // holes, and clicks there would miss the tile.
    path.setFillRule(Qt::WindingFill);
    return path;
}

bool EditableTile::collidesWithPath(const QPainterPath& path, Qt::ItemSelectionMode mode) const
{
    return CanvasGeometry::shapeCollides(shape(), path, mode);
}

void EditableTile::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget* widget)
{
    const QRectF frame(QPointF(0, 0), liveSize());
    const double radius = ButtonFace::cornerRadius(m_button, frame.size());
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    const QImage image = faceImage();
    if (!image.isNull()) {
        m_face.paintImageFace(*painter, frame, image, radius);
    } else {
        m_face.paintLabelFace(*painter, frame, m_button.label, m_font, m_button.cachedBackgroundColor(),
                              m_button.cachedTextColor(), radius);
    }
    if (!m_showsHandles)
        return;
    painter->setPen(Qt::NoPen);
    painter->setBrush(handleColor(widget ? widget->palette() : QApplication::palette()));
    for (const Corner corner : corners)
        painter->drawEllipse(cornerPoint(corner), handleRadius, handleRadius);
}

void EditableTile::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (!m_secondaryClick.beginWithPrimary(event))
        return;
    // Drags are measured in scene coordinates because the tile moves under the pointer, which
    // would distort distances in its own coordinates.
    m_pressScenePosition = event->scenePos();
    m_dragStarted = false;
    const std::optional<Corner> handle = handleAt(event->pos());
    m_press = handle ? Press::resize : Press::move;
    // For a move the corner is a filler that is not read.
    m_pressedCorner = handle.value_or(Corner::tl);
}

void EditableTile::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (m_press == Press::none)
        return;
    const QSizeF translation = translationBetween(m_pressScenePosition, event->scenePos());
    // The threshold counts only until it is first passed, so a drag that returns to its start
    // remains a drag. An offset of (1, 1) is about 1.4 long and still a click, while (2, 0) starts
    // a drag.
    if (!m_dragStarted && std::hypot(translation.width(), translation.height()) < dragMinimumDistance)
        return;
    m_dragStarted = true;
    if (m_press == Press::resize)
        resizeChanged(translation, m_pressedCorner);
    else
        dragChanged(translation);
}

void EditableTile::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (m_secondaryClick.end(event)) {
        secondaryClick(m_secondaryClick.screenPosition());
        return;
    }
    // Cleared before anything is committed, so later move events cannot carry on a finished
    // gesture.
    const Press press = std::exchange(m_press, Press::none);
    if (press == Press::none || event->button() != Qt::LeftButton)
        return;
    // Measured to the release point, which may lie beyond the last move event.
    const QSizeF translation = translationBetween(m_pressScenePosition, event->scenePos());
    if (press == Press::resize) {
        // A click on a handle without a drag does nothing: the handle lies over the tile.
        if (m_dragStarted)
            resizeEnded(translation, m_pressedCorner);
    } else if (m_dragStarted) {
        dragEnded(translation);
    } else {
        handleTap(event->modifiers());
    }
}
