/*
 * Runs a panel button outside edit mode: it draws the face, follows hover and press, and turns a
 * finished press into inserted text, a menu, an editor sheet or a move. The mouse handlers sort
 * each press into a secondary click, a plain click or a float drag and act on it at the release.
 * The canvas supplies the button and frame through setButton() and reports changed preferences
 * through settingsChanged(). The item does not alter its stored frame itself: a drag is only an
 * offset until the store answers with a new one.
 */
#include "canvas/ViewModeButton.h"

#include "canvas/ButtonEditorSheet.h"
#include "canvas/ButtonFont.h"
#include "canvas/CanvasContext.h"
#include "canvas/CanvasGeometry.h"
#include "canvas/QuickEditMenu.h"
#include "canvas/SecondaryClickCatcher.h"
#include "model/images/ImageThumbnailCache.h"
#include "model/settings/SettingsManager.h"
#include "model/widgets/SemanticColors.h"
#include "platform/alert/Alert.h"
#include "platform/clock/Clock.h"
#include "platform/permissions/InputPermissions.h"
#include "platform/workspace/Workspace.h"
#include "store/PanelsStore.h"

#include <QApplication>
#include <QGraphicsSceneMouseEvent>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

constexpr double pressedOpacity = 1.0;
constexpr double hoveredOpacity = 0.95;
constexpr double idleOpacity = 0.75;
constexpr double outlineGap = 3;
constexpr double outlineWidth = 2;

const QString openSettingsButton = QStringLiteral("Open Settings");

} // namespace

ViewModeButton::ViewModeButton(const PanelButton& button, const QRectF& frame, bool isFloating, CanvasContext& context,
                               QGraphicsItem* parent)
    : QGraphicsObject(parent), m_button(button), m_frame(frame), m_isFloating(isFloating), m_context(context)
{
    setAcceptHoverEvents(true);
    setAcceptedMouseButtons(Qt::LeftButton | Qt::RightButton);
    settingsChanged();
    updatePlacement();
}

ViewModeButton::~ViewModeButton()
{
    // A sheet still open belongs to a button that is gone: it closes without saving.
    if (m_sheet) {
        m_sheet->hide();
        // Deferred deletion keeps the sheet valid should this destructor be reached from one of
        // its own handlers.
        m_sheet->deleteLater();
    }
}

void ViewModeButton::setButton(const PanelButton& button, const QRectF& frame)
{
    // Compared before m_button is overwritten below. A changed font family arrives through
    // settingsChanged() instead.
    const bool fontChanged = button.fontSize() != m_button.fontSize();
    // Only the size affects the bounds; a new position is handled by setPos() in
    // updatePlacement().
    if (frame.size() != m_frame.size())
        prepareGeometryChange();
    m_button = button;
    m_frame = frame;
    if (fontChanged)
        m_font = ButtonFont::font(m_context.services().settings.fontFamily(), m_button.fontSize());
    if (m_catcher)
        m_catcher->setSize(m_frame.size());
    updatePlacement();
    update();
}

void ViewModeButton::setFloating(bool floating)
{
    if (floating == m_isFloating)
        return;
    prepareGeometryChange();
    m_isFloating = floating;
    update();
}

void ViewModeButton::settingsChanged()
{
    SettingsManager& settings = m_context.services().settings;
    // The magnification read below can change the bounds of a hovered button.
    prepareGeometryChange();
    m_font = ButtonFont::font(settings.fontFamily(), m_button.fontSize());
    m_magnification = settings.hoverMagnification();
    m_showImagePreviews = settings.showImageButtonPreviews();
    // The catcher exists exactly while simple mode is on. As a child item it lies above the button
    // and gets presses first, so secondary clicks open the sheet instead of the menu.
    if (settings.simpleMode() && !m_catcher) {
        m_catcher = new SecondaryClickCatcher([this] { beginTextEdit(); }, this);
        m_catcher->setSize(m_frame.size());
    } else if (!settings.simpleMode() && m_catcher) {
        delete m_catcher;
        m_catcher = nullptr;
    }
    update();
}

bool ViewModeButton::isEditingText() const
{
    // The pointer is also null once the sheet has been destroyed elsewhere.
    return !m_sheet.isNull();
}

ButtonEditorSheet* ViewModeButton::editorSheet() const
{
    return m_sheet;
}

double ViewModeButton::hoverScale() const
{
    // Also false for a magnification that is not a number.
    if (!m_isHovered || !(m_magnification > 0))
        return 1;
    // A setting of 1 gives a scale of 1.3, and 10 or more gives 4.
    return 1 + magnificationPerStep * std::min(m_magnification, largestMagnification);
}

bool ViewModeButton::showsImageFace() const
{
    return !faceImage().isNull();
}

// A null image is the signal for paint() to draw the label face instead.
QImage ViewModeButton::faceImage() const
{
    const QString path = m_button.imagePath().value_or(QString());
    if (!m_showImagePreviews || path.isEmpty())
        return {};
    return ImageThumbnailCache::shared().image(path);
}

double ViewModeButton::backgroundOpacity() const
{
    // Pressed wins over hovered. A press that begins a float drag does not set the flag, so a
    // dragged button keeps its hover opacity.
    if (m_isPressed)
        return pressedOpacity;
    return m_isHovered ? hoveredOpacity : idleOpacity;
}

void ViewModeButton::handleClick(Qt::KeyboardModifiers modifiers)
{
    // A Control-click asks for the menu (or in simple mode the sheet), never for text.
    if (modifiers.testFlag(Qt::MetaModifier))
        return;
    CanvasServices& services = m_context.services();
    // While any button floats, a click only ends the floating, and it does not count for the click
    // guard.
    if (services.store.floatingButtonID()) {
        services.store.setFloatingButtonID(std::nullopt);
        return;
    }
    const std::chrono::nanoseconds now = services.clock.uptime();
    // Measured from the last click let through, so dropped clicks do not prolong the wait: of
    // clicks at 0, 300 and 500 ms, the second is dropped and the third goes through.
    if (m_lastClickTime && now - *m_lastClickTime <= clickGuard)
        return;
    // Noted before the text and permission checks, so a click that ends in a beep or the alert
    // also starts the guard.
    m_lastClickTime = now;

    // An output that is set but empty is taken as it is and leads to the beep; the label stands in
    // only when there is no output.
    const QString text = m_button.output.value_or(m_button.label);
    if (text.isEmpty()) {
        services.beep();
        return;
    }
    if (services.permissions.isProcessTrusted(false))
        services.insert(text);
    else
        requestAccessibility();
}

void ViewModeButton::requestAccessibility()
{
    Workspace& workspace = m_context.services().workspace;
    // Captures the workspace and not the item, which may be gone when the delay ends. The
    // workspace itself must still exist then.
    m_context.runLater(accessibilityAlertDelay, [&workspace] { showAccessibilityAlert(workspace); });
}

void ViewModeButton::showAccessibilityAlert(Workspace& workspace)
{
    Alert::Request request;
    request.message = QStringLiteral("Enable Text Expansion");
    request.informativeText = QStringList{
        QStringLiteral("\"Vantrel requires accessibility permission to expand text into other applications\""),
        QString(),
        QStringLiteral("To enable this feature:"),
        QStringLiteral("1. Log in to an X11 session (not Wayland)"),
        QStringLiteral("2. Make sure its X server offers the XTEST extension"),
        QStringLiteral("3. Start Vantrel again"),
        QString(),
        QStringLiteral("You can continue using edit mode now and enable this whenever you're ready."),
    }.join(QLatin1Char('\n'));
    request.style = Alert::Style::informational;
    request.buttons = {openSettingsButton, QStringLiteral("Later")};
    const QIcon icon = QApplication::windowIcon();
    if (!icon.isNull())
        request.icon = icon.pixmap(96, 96);
    // The answer is recognised by the button's title, which is why the request and this test share
    // one constant.
    if (Alert::run(request) == openSettingsButton)
        workspace.openSystemSettings();
}

// Hands the whole drag to the store as a single translation. Without the reset, the offset would
// be added again on top of the new frame that setButton() brings.
void ViewModeButton::commitFloatDrag(const QSizeF& translation)
{
    // Back to the stored place first: the store's answer moves the button from there.
    m_floatDrag = QSizeF(0, 0);
    updatePlacement();
    m_context.services().store.moveFloatingButton(QPointF(translation.width(), translation.height()),
                                                  CanvasGeometry::gridStep);
}

// Allows one sheet at a time: a further request while it is open does nothing.
void ViewModeButton::beginTextEdit()
{
    if (m_sheet)
        return;
    m_sheet = ButtonEditorSheet::openEditButton(m_context.services().store, m_button, m_context.host());
    // Clearing the pointer on finish lets a new sheet open before the old one is destroyed.
    // Passing this as the context drops the connection when the item goes.
    connect(m_sheet, &QDialog::finished, this, [this] { m_sheet = nullptr; });
}

void ViewModeButton::secondaryClick(const QPoint& screenPosition)
{
    // The menu may outlive the item: a change of panel while it is open removes the button.
    const QuickEditMenu menu(m_context.services().store, m_button, !m_context.services().settings.simpleMode(),
                             [item = QPointer<ViewModeButton>(this)] {
                                 if (item)
                                     item->beginTextEdit();
                             });
    // In simple mode the menu comes back null and nothing is shown.
    if (QMenu* shown = menu.makeMenu(m_context.host()))
        m_context.showMenu(shown, screenPosition);
}

// Covers the magnified face and the floating outline, whether or not the button floats. A 60 by 30
// button at scale 1.3 has a face of 78 by 39 starting at (-9, -4.5); with the margin of 1 and the
// outline's reach of 5, the bounds run from (-10, -5.5) to (70, 35.5).
QRectF ViewModeButton::boundingRect() const
{
    const QRectF frame(QPointF(0, 0), m_frame.size());
    const double scale = hoverScale();
    const QSizeF scaled = frame.size() * scale;
    const QRectF face(frame.center() - QPointF(scaled.width() / 2, scaled.height() / 2), scaled);
    const double outline = outlineGap + outlineWidth;
    return face.adjusted(-1, -1, 1, 1).united(frame.adjusted(-outline, -outline, outline, outline));
}

// Stays at the unmagnified size, so the enlarged part of a hovered button does not catch the
// pointer over its neighbours.
QPainterPath ViewModeButton::shape() const
{
    QPainterPath path;
    path.addRect(QRectF(QPointF(0, 0), m_frame.size()));
    return path;
}

bool ViewModeButton::collidesWithPath(const QPainterPath& path, Qt::ItemSelectionMode mode) const
{
    return CanvasGeometry::shapeCollides(shape(), path, mode);
}

void ViewModeButton::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget* widget)
{
    const QRectF frame(QPointF(0, 0), m_frame.size());
    const double radius = ButtonFace::cornerRadius(m_button, frame.size());
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);

    painter->save();
    const double scale = hoverScale();
    // Moving the centre to the origin and back makes the face grow evenly on all sides.
    painter->translate(frame.center());
    painter->scale(scale, scale);
    painter->translate(-frame.center());
    const QImage image = faceImage();
    if (!image.isNull()) {
        m_face.paintImageFace(*painter, frame, image, radius);
    } else {
        m_face.paintLabelFace(*painter, frame, m_button.label, m_font,
                              SemanticColors::withOpacity(m_button.cachedBackgroundColor(), backgroundOpacity()),
                              m_button.cachedTextColor(), radius);
    }
    // Undone before the outline is drawn, which keeps its normal size around a magnified face.
    painter->restore();

    if (m_isFloating)
        paintFloatingOutline(*painter, widget ? widget->palette() : QApplication::palette());
}

void ViewModeButton::paintFloatingOutline(QPainter& painter, const QPalette& colors) const
{
    const QRectF frame(QPointF(0, 0), m_frame.size());
    const double radius = ButtonFace::cornerRadius(m_button, frame.size());
    QPen pen(SemanticColors::accent(colors), outlineWidth);
    // Five points drawn, three left out; the pattern counts in line widths.
    pen.setDashPattern({5 / outlineWidth, 3 / outlineWidth});
    pen.setMiterLimit(10);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(frame.adjusted(-outlineGap, -outlineGap, outlineGap, outlineGap), radius, radius);
}

void ViewModeButton::hoverEnterEvent(QGraphicsSceneHoverEvent*)
{
    // Must precede the flag, since boundingRect() depends on it through hoverScale().
    prepareGeometryChange();
    m_isHovered = true;
    update();
}

void ViewModeButton::hoverLeaveEvent(QGraphicsSceneHoverEvent*)
{
    prepareGeometryChange();
    m_isHovered = false;
    update();
}

// The kind of press is settled here and kept until the release, even if the button starts or stops
// floating in between.
void ViewModeButton::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (!m_secondaryClick.beginWithPrimary(event))
        return;
    m_pressScenePosition = event->scenePos();
    if (m_isFloating) {
        m_press = Press::floatDrag;
        m_floatDragStarted = false;
        return;
    }
    m_press = Press::click;
    m_isPressed = true;
    update();
}

void ViewModeButton::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (m_press != Press::floatDrag)
        return;
    // Scene coordinates stay fixed while the item moves under the pointer; item coordinates would
    // shift with it.
    const QPointF translation = event->scenePos() - m_pressScenePosition;
    // A move of (1, 1) is about 1.41 long and is ignored, while (2, 0) starts the drag. Once
    // started, it follows the pointer even back inside that distance.
    if (!m_floatDragStarted && std::hypot(translation.x(), translation.y()) < floatDragMinimumDistance)
        return;
    m_floatDragStarted = true;
    m_floatDrag = QSizeF(translation.x(), translation.y());
    updatePlacement();
}

void ViewModeButton::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    // Asked first because a secondary press leaves m_press untouched and has its own ending.
    if (m_secondaryClick.end(event)) {
        secondaryClick(m_secondaryClick.screenPosition());
        return;
    }
    // Reset before anything is handled, so code run from the handlers already finds no press under
    // way.
    const Press press = std::exchange(m_press, Press::none);
    if (press == Press::floatDrag) {
        // A press on a floating button that never became a drag has no effect.
        if (m_floatDragStarted) {
            const QPointF translation = event->scenePos() - m_pressScenePosition;
            commitFloatDrag(QSizeF(translation.x(), translation.y()));
        }
        return;
    }
    if (press == Press::click && event->button() == Qt::LeftButton) {
        m_isPressed = false;
        update();
        handleClick(event->modifiers());
    }
}

// The one place that positions the item: the stored frame plus the current drag offset, so a
// setButton() during a drag does not make the button jump back.
void ViewModeButton::updatePlacement()
{
    setPos(m_frame.x() + m_floatDrag.width(), m_frame.y() + m_floatDrag.height());
}
