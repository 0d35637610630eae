#pragma once

#include "canvas/CanvasContext.h"
#include "canvas/CanvasServices.h"
#include "canvas/GroupDrag.h"

#include <QGraphicsView>
#include <QHash>
#include <QPointer>
#include <QUuid>

#include <chrono>
#include <optional>

class ButtonEditorSheet;
class CanvasBackgroundLayer;
class DropTargetOverlay;
class EditableTile;
class MutedColorsEffect;
class QGraphicsRectItem;
class QMimeData;
class QVariantAnimation;
class SafeGridBackground;
class ViewModeButton;
struct PanelButton;

// The selected panel's buttons on the fixed 360 × 640 canvas, over a grid. Outside edit mode
// each button is a ViewModeButton that inserts its text when clicked; a click on the empty
// canvas ends a floating move, and its context menu makes a new button at the pointer. In edit
// mode each button of the working copy is an EditableTile: tiles are selected, moved together
// and resized, a drag on the empty canvas selects with a marquee, a click there clears the
// selection, and a button template dropped on the canvas becomes a new button.
//
// The canvas changes nothing itself: every change goes through the store, and the canvas
// follows the store's signals. Its layers are items of one scene in canvas points, stacked:
// the grid, the background layer of the mode, then the buttons in stored order (the floating
// one on top) or the tiles in working order, then the marquee and the drop highlight. The
// muted-colours setting tints the grid and the buttons, never the window background behind
// them.
class EditablePanelCanvas : public QGraphicsView {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds mutedColorsDuration{300};
    static constexpr double viewModeGridOpacity = 0.3;
    static constexpr double marqueeMinimumDistance = 5;
    static constexpr double marqueeLineWidth = 2;
    static constexpr double marqueeFillOpacity = 0.1;

    explicit EditablePanelCanvas(CanvasServices services, QWidget* parent = nullptr);
    ~EditablePanelCanvas() override;

    // The view-mode buttons from the bottom of the stack to the top.
    QList<ViewModeButton*> viewModeButtons() const;
    ViewModeButton* viewModeButton(const QUuid& id) const;
    SafeGridBackground* grid() const { return m_grid; }
    // The view background, absent in edit mode and in simple mode.
    CanvasBackgroundLayer* viewBackground() const { return m_viewBackground; }
    // The edit background, present in edit mode only.
    CanvasBackgroundLayer* editBackground() const { return m_editBackground; }
    // The tiles of edit mode in working order, from the bottom of the stack to the top.
    const QList<EditableTile*>& tiles() const { return m_tileOrder; }
    EditableTile* tile(const QUuid& id) const;
    // The marquee as drawn, while one is under way.
    std::optional<QRectF> marqueeRect() const;
    QGraphicsRectItem* marqueeItem() const { return m_marqueeItem; }
    const GroupDrag& groupDrag() const { return m_groupDrag; }
    bool isDropTargeted() const { return m_isDropTargeted; }
    DropTargetOverlay* dropTargetOverlay() const { return m_dropOverlay; }
    MutedColorsEffect* mutedColors() const { return m_muted; }
    std::optional<QPointF> newButtonPoint() const { return m_newButtonPoint; }
    ButtonEditorSheet* newButtonSheet() const;

    // Remembers where the pointer is, in canvas points, for pasting and new buttons.
    void trackPointer(const QPointF& location);
    // Ends a floating move or copy.
    void clearFloatingButton();
    // Opens the "New Button" sheet for a button at `point`.
    void requestNewButton(const QPointF& point);
    // The menu of the empty canvas, at a screen point.
    void showCanvasMenu(const QPoint& screenPosition);
    // The "New Button" sheet's save: a button at the point the sheet was opened for.
    void createButton(const QString& label, const QString& output, const std::optional<QString>& imagePath);

    // A click on the empty canvas in edit mode.
    void clearSelection();
    // Each step of a marquee drag, with the drag's start and its current point.
    void updateMarquee(const QPointF& start, const QPointF& current);
    // The end of a marquee drag: the buttons under it become the selection, when there are any.
    void finishMarquee();
    // The end of a tile's move drag: the selected buttons move by the translation rounded to
    // the grid, stay inside the canvas and step off the buttons they land on.
    void commitGroupMove(const QSizeF& translation);

    // A drop at a point in canvas points; false when it is refused. The template's text is
    // read and its button made on a later turn of the event loop.
    bool handleDrop(const QMimeData* data, const QPointF& location);
    // Makes the button a template payload describes, centred on `point` on the grid, and
    // saves it at once; a payload that does not read changes nothing.
    void createButtonFromTemplateDrop(const QString& payload, const QPointF& point);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void drawBackground(QPainter* painter, const QRectF& rect) override;

private:
    void showModeLayers();
    void syncViewModeButtons();
    void showEditBackground(bool shown);
    void syncTiles();
    // The tiles follow the live group move.
    void followGroupDrag();
    void selectionChanged();
    void setDropTargeted(bool targeted);
    // The buttons that can be drawn, each with the identity its item is kept under.
    static QList<std::pair<QString, const PanelButton*>> keyedButtons(const QList<PanelButton>& buttons);
    void settingsChanged();
    void updateMutedColors(bool animated);
    // Takes up the pointer where it is now, after a menu that had it closed.
    void followPointer();
    QPointF canvasPoint(const QPointF& viewportPoint) const;
    static QString identity(const PanelButton& button);
    static const PanelButton& newButtonPlaceholder();

    CanvasContext m_context;
    QGraphicsScene* m_scene;
    QGraphicsRectItem* m_content;
    MutedColorsEffect* m_muted;
    QVariantAnimation* m_mutedAnimation;
    SafeGridBackground* m_grid;
    CanvasBackgroundLayer* m_viewBackground = nullptr;
    CanvasBackgroundLayer* m_editBackground = nullptr;
    QGraphicsRectItem* m_marqueeItem;
    DropTargetOverlay* m_dropOverlay;
    QHash<QString, ViewModeButton*> m_buttons;
    QList<ViewModeButton*> m_buttonOrder;
    QHash<QString, EditableTile*> m_tiles;
    QList<EditableTile*> m_tileOrder;
    std::optional<QPointF> m_marqueeStart;
    std::optional<QPointF> m_marqueeEnd;
    GroupDrag m_groupDrag;
    bool m_isDropTargeted = false;
    std::optional<QPointF> m_newButtonPoint;
    QPointer<ButtonEditorSheet> m_newButtonSheet;
};
