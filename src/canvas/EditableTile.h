#pragma once

#include "model/document/PanelButton.h"

#include "canvas/ButtonFace.h"
#include "canvas/SecondaryClick.h"

#include <QFont>
#include <QGraphicsObject>
#include <QPointer>

#include <functional>
#include <optional>

class ButtonEditorSheet;
class CanvasContext;
struct GroupDrag;

// One button of the working copy as edit mode shows it: its opaque face, and while selected
// four round handles on its corners that reach outside it. A click selects it (Control-click
// toggles it), a drag moves the whole selection, a handle's drag resizes it on the grid, and
// its context menu edits it.
//
// The tile changes no button itself: selection, resize and the end of a move go through the
// store, the live part of a move through the canvas's shared GroupDrag. Its live resize lasts
// as long as the canvas keeps the item, which it does while the button keeps its id and image
// path.
class EditableTile : public QGraphicsObject {
    Q_OBJECT
public:
    enum class Corner { tl, tr, bl, br };

    static constexpr double handleDiameter = 16;
    static constexpr double dragMinimumDistance = 2;

    // `onGroupDragChanged` asks the canvas to move the selected tiles along with the drag;
    // `onCommitGroupMove` ends a move with its whole translation.
    EditableTile(const PanelButton& button, CanvasContext& context, GroupDrag& groupDrag,
                 std::function<void()> onGroupDragChanged, std::function<void(const QSizeF&)> onCommitGroupMove,
                 QGraphicsItem* parent = nullptr);
    ~EditableTile() override;

    const PanelButton& button() const { return m_button; }
    // The working button, given by the canvas on every change.
    void setButton(const PanelButton& button);
    // Re-reads the font and preview settings.
    void settingsChanged();
    // Redraws the handles after the selection or the last edited button changed.
    void selectionChanged();
    // Places the tile at its button's position, shifted by the group move and a live resize.
    void updatePlacement();

    bool isSelected() const;
    // The colour the handles are drawn in: green on the reference button of a selection of two
    // or more, else the accent.
    QColor handleColor(const QPalette& colors) const;
    // The frame as drawn, W × H, with a live resize applied.
    QSizeF liveSize() const;
    std::optional<Corner> resizingCorner() const { return m_resizingCorner; }
    bool isEditingText() const;
    ButtonEditorSheet* editorSheet() const;

    void handleTap(Qt::KeyboardModifiers modifiers);
    void dragChanged(const QSizeF& translation);
    void dragEnded(const QSizeF& translation);
    void resizeChanged(const QSizeF& translation, Corner corner);
    void resizeEnded(const QSizeF& translation, Corner corner);
    // Writes the frame the handle's drag leads to through the store, on the grid.
    void commitResize(Corner corner, const QSizeF& translation);
    // Presents the "Edit Button" sheet.
    void beginTextEdit();

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    bool collidesWithPath(const QPainterPath& path, Qt::ItemSelectionMode mode) const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    enum class Press { none, move, resize };

    QPointF cornerPoint(Corner corner) const;
    std::optional<Corner> handleAt(const QPointF& point) const;
    QImage faceImage() const;
    void secondaryClick(const QPoint& screenPosition);
    // The margin the handles reach outside the frame: none on an unselected tile, whose
    // bounding rectangle is what the canvas's clipping hit-tests.
    double handleMargin() const;

    PanelButton m_button;
    CanvasContext& m_context;
    GroupDrag& m_groupDrag;
    std::function<void()> m_onGroupDragChanged;
    std::function<void(const QSizeF&)> m_onCommitGroupMove;

    QFont m_font;
    bool m_showImagePreviews = true;
    ButtonFace m_face;

    // Zero when idle; QSizeF() would be the invalid size (-1, -1).
    QSizeF m_liveResize{0, 0};
    std::optional<Corner> m_resizingCorner;
    QSizeF m_liveTranslation{0, 0};
    QPointer<ButtonEditorSheet> m_sheet;
    bool m_showsHandles = false;

    Press m_press = Press::none;
    Corner m_pressedCorner = Corner::tl;
    bool m_dragStarted = false;
    QPointF m_pressScenePosition;
    SecondaryClick m_secondaryClick;
};
