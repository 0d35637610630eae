#pragma once

#include "model/document/PanelButton.h"

#include "canvas/ButtonFace.h"
#include "canvas/SecondaryClick.h"

#include <QFont>
#include <QGraphicsObject>
#include <QPointer>

#include <chrono>
#include <optional>

class ButtonEditorSheet;
class CanvasContext;
class SecondaryClickCatcher;
class Workspace;

// One button of the panel as the user clicks it outside edit mode: its label or picture,
// magnified under the pointer, and a click that hands its text to the insertion engine. While
// it is the store's floating button it is dragged into place instead. A right-click or
// Control-click opens its quick-edit menu, or in simple mode its editor sheet.
//
// Its state (hover, press, the time of the last accepted click, an open sheet, a drag under
// way) lives as long as the canvas keeps the item, which it does while the button keeps its id
// and image path.
class ViewModeButton : public QGraphicsObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds clickGuard{400};
    static constexpr std::chrono::milliseconds accessibilityAlertDelay{500};
    static constexpr double floatDragMinimumDistance = 2;
    static constexpr double magnificationPerStep = 0.3;
    // The hover magnification setting is taken up to this; beyond it a button would cover
    // the panel many times over.
    static constexpr double largestMagnification = 10;

    ViewModeButton(const PanelButton& button, const QRectF& frame, bool isFloating, CanvasContext& context,
                   QGraphicsItem* parent = nullptr);
    ~ViewModeButton() override;

    const PanelButton& button() const { return m_button; }
    // The stored button and its drawable frame, given by the canvas on every change.
    void setButton(const PanelButton& button, const QRectF& frame);
    bool isFloating() const { return m_isFloating; }
    void setFloating(bool floating);
    // Re-reads the font, preview, magnification and simple-mode settings.
    void settingsChanged();

    bool isHovered() const { return m_isHovered; }
    bool isPressed() const { return m_isPressed; }
    bool isEditingText() const;
    QSizeF floatDrag() const { return m_floatDrag; }
    double hoverScale() const;
    bool showsImageFace() const;
    // The opacity of the background: pressed, hovered or idle.
    double backgroundOpacity() const;
    ButtonEditorSheet* editorSheet() const;
    SecondaryClickCatcher* secondaryClickCatcher() const { return m_catcher; }

    // The end of a press on the button, with the modifiers held at the release.
    void handleClick(Qt::KeyboardModifiers modifiers);
    void requestAccessibility();
    static void showAccessibilityAlert(Workspace& workspace);
    void commitFloatDrag(const QSizeF& translation);
    // Presents the "Edit Button" sheet.
    void beginTextEdit();

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    bool collidesWithPath(const QPainterPath& path, Qt::ItemSelectionMode mode) const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    enum class Press { none, click, floatDrag };

    QImage faceImage() const;
    void secondaryClick(const QPoint& screenPosition);
    void updatePlacement();
    void paintFloatingOutline(QPainter& painter, const QPalette& colors) const;

    PanelButton m_button;
    QRectF m_frame;
    bool m_isFloating;
    CanvasContext& m_context;

    QFont m_font;
    double m_magnification = 0;
    bool m_showImagePreviews = true;
    SecondaryClickCatcher* m_catcher = nullptr;
    ButtonFace m_face;

    bool m_isHovered = false;
    bool m_isPressed = false;
    std::optional<std::chrono::nanoseconds> m_lastClickTime;
    QPointer<ButtonEditorSheet> m_sheet;
    QSizeF m_floatDrag{0, 0};
    Press m_press = Press::none;
    SecondaryClick m_secondaryClick;
    QPointF m_pressScenePosition;
    bool m_floatDragStarted = false;
};
