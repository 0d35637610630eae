#pragma once

#include "canvas/CanvasContext.h"
#include "canvas/CanvasServices.h"

#include <QGraphicsView>
#include <QHash>
#include <QPointer>
#include <QUuid>

#include <chrono>
#include <optional>

class ButtonEditorSheet;
class CanvasBackgroundLayer;
class MutedColorsEffect;
class QGraphicsRectItem;
class QVariantAnimation;
class SafeGridBackground;
class ViewModeButton;
struct PanelButton;

// The selected panel's buttons on the fixed 360 × 640 canvas, over a faint grid. Outside edit
// mode each button is a ViewModeButton that inserts its text when clicked; a click on the empty
// canvas ends a floating move, and its context menu makes a new button at the pointer.
//
// The canvas changes nothing itself: every change goes through the store, and the canvas
// follows the store's signals. Its layers are items of one scene in canvas points, stacked:
// the grid, the background layer of the mode, then the buttons in stored order with the
// floating one on top. The muted-colours setting tints all of them, never the window
// background behind them.
class EditablePanelCanvas : public QGraphicsView {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds mutedColorsDuration{300};
    static constexpr double viewModeGridOpacity = 0.3;

    explicit EditablePanelCanvas(CanvasServices services, QWidget* parent = nullptr);
    ~EditablePanelCanvas() override;

    // The view-mode buttons from the bottom of the stack to the top.
    QList<ViewModeButton*> viewModeButtons() const;
    ViewModeButton* viewModeButton(const QUuid& id) const;
    SafeGridBackground* grid() const { return m_grid; }
    // The view background, absent in edit mode and in simple mode.
    CanvasBackgroundLayer* viewBackground() const { return m_viewBackground; }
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

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void drawBackground(QPainter* painter, const QRectF& rect) override;

private:
    void showModeLayers();
    void syncViewModeButtons();
    void removeViewModeButtons();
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
    QHash<QString, ViewModeButton*> m_buttons;
    QList<ViewModeButton*> m_buttonOrder;
    std::optional<QPointF> m_newButtonPoint;
    QPointer<ButtonEditorSheet> m_newButtonSheet;
};
