/*
 * Keeps a graphics scene in step with the store: buttons in view mode, tiles in edit mode, with
 * the grid and a click layer beneath them. Store and settings signals run the sync methods, which
 * match items to the current list by key, reuse those that persist and remove the rest. Clicks on
 * the empty canvas go the other way, through callbacks that change the store or open a menu. The
 * store's lastCanvasPointer, recorded from mouse events, tells paste and the canvas menu's new
 * button where to go.
 */
#include "canvas/EditablePanelCanvas.h"

#include "canvas/ButtonEditorSheet.h"
#include "canvas/CanvasBackgroundLayer.h"
#include "canvas/CanvasContextMenu.h"
#include "canvas/CanvasGeometry.h"
#include "canvas/DropTargetOverlay.h"
#include "canvas/EditableTile.h"
#include "canvas/MutedColorsEffect.h"
#include "canvas/SafeGridBackground.h"
#include "canvas/ViewModeButton.h"
#include "model/settings/SettingsManager.h"
#include "model/text/UuidText.h"
#include "model/widgets/SemanticColors.h"
#include "store/PanelsStore.h"

#include <QApplication>
#include <QCursor>
#include <QGraphicsRectItem>
#include <QMouseEvent>
#include <QVariantAnimation>

namespace {

// Buttons and tiles are stacked from 0 upwards, so negative values keep the grid and the click
// layer beneath them.
constexpr double gridZ = -2;
constexpr double backgroundZ = -1;
// Above the content and with it every button and tile.
constexpr double marqueeZ = 1;
constexpr double dropOverlayZ = 2;

} // namespace

EditablePanelCanvas::EditablePanelCanvas(CanvasServices services, QWidget* parent)
    : QGraphicsView(parent), m_context(std::move(services), this, [this] { followPointer(); }),
      m_scene(new QGraphicsScene(this)), m_content(new QGraphicsRectItem(CanvasGeometry::canvasRect())),
      m_muted(new MutedColorsEffect), m_mutedAnimation(new QVariantAnimation(this)),
      m_grid(new SafeGridBackground(CanvasGeometry::gridStep, CanvasGeometry::fixedCanvasSize(), m_content)),
      m_marqueeItem(new QGraphicsRectItem), m_dropOverlay(new DropTargetOverlay(CanvasGeometry::fixedCanvasSize()))
{
    // A handful of items; an index would only have to cope with whatever coordinates a
    // damaged panels file holds.
    m_scene->setItemIndexMethod(QGraphicsScene::NoIndex);
    m_scene->setSceneRect(CanvasGeometry::canvasRect());
    setScene(m_scene);
    // The view is exactly as large as the scene, with no frame or scroll bars, so there is nothing
    // to scroll to.
    setFixedSize(CanvasGeometry::fixedCanvasSize().toSize());
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    // The panel never takes the keyboard from the application the text goes to.
    setFocusPolicy(Qt::NoFocus);
    // Moves with no button held must arrive too: mouseMoveEvent takes the pointer place from
    // exactly those.
    viewport()->setMouseTracking(true);
    setAcceptDrops(true);

    m_content->setPen(Qt::NoPen);
    // Clipping and the colour effect reach only the children of this item. The marquee and the
    // drop overlay are added to the scene directly, so they keep their full colours.
    m_content->setFlags(QGraphicsItem::ItemHasNoContents | QGraphicsItem::ItemClipsChildrenToShape);
    m_content->setAcceptedMouseButtons(Qt::NoButton);
    // The content item owns the effect.
    m_content->setGraphicsEffect(m_muted);
    m_scene->addItem(m_content);
    m_grid->setZValue(gridZ);

    const QColor accent = SemanticColors::accent(palette());
    QPen marqueePen(accent, marqueeLineWidth);
    // Six points drawn, four left out; the pattern counts in line widths.
    marqueePen.setDashPattern({6 / marqueeLineWidth, 4 / marqueeLineWidth});
    m_marqueeItem->setPen(marqueePen);
    m_marqueeItem->setBrush(SemanticColors::withOpacity(accent, marqueeFillOpacity));
    m_marqueeItem->setAcceptedMouseButtons(Qt::NoButton);
    m_marqueeItem->setZValue(marqueeZ);
    m_marqueeItem->hide();
    m_scene->addItem(m_marqueeItem);
    m_dropOverlay->setZValue(dropOverlayZ);
    m_dropOverlay->hide();
    m_scene->addItem(m_dropOverlay);

    m_mutedAnimation->setDuration(int(mutedColorsDuration.count()));
    m_mutedAnimation->setEasingCurve(QEasingCurve::InOutQuad);
    // The animation only supplies numbers; the picture changes through the effect's strength,
    // which updateMutedColors also sets directly when it does not animate.
    connect(m_mutedAnimation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { m_muted->setStrength(value.toDouble()); });

    PanelsStore& store = m_context.services().store;
    connect(&store, &PanelsStore::isEditingChanged, this, &EditablePanelCanvas::showModeLayers);
    connect(&store, &PanelsStore::panelsChanged, this, &EditablePanelCanvas::syncViewModeButtons);
    connect(&store, &PanelsStore::selectedPanelIDChanged, this, &EditablePanelCanvas::syncViewModeButtons);
    connect(&store, &PanelsStore::floatingButtonIDChanged, this, &EditablePanelCanvas::syncViewModeButtons);
    connect(&store, &PanelsStore::workingButtonsChanged, this, &EditablePanelCanvas::syncTiles);
    // A change of selection leaves the list of tiles as it is, so the existing tiles are told and
    // nothing is synchronised.
    connect(&store, &PanelsStore::selectionChanged, this, &EditablePanelCanvas::selectionChanged);
    connect(&store, &PanelsStore::lastEditedButtonIDChanged, this, &EditablePanelCanvas::selectionChanged);
    SettingsManager& settings = m_context.services().settings;
    connect(&settings, &SettingsManager::simpleModeChanged, this, &EditablePanelCanvas::showModeLayers);
    connect(&settings, &SettingsManager::fontFamilyChanged, this, &EditablePanelCanvas::settingsChanged);
    connect(&settings, &SettingsManager::hoverMagnificationChanged, this, &EditablePanelCanvas::settingsChanged);
    connect(&settings, &SettingsManager::showImageButtonPreviewsChanged, this, &EditablePanelCanvas::settingsChanged);
    connect(&settings, &SettingsManager::mutedButtonColorsChanged, this, [this] { updateMutedColors(true); });

    // The signals report only later changes, so the starting state is applied by hand, and the
    // colours are set without a fade.
    updateMutedColors(false);
    showModeLayers();
}

EditablePanelCanvas::~EditablePanelCanvas()
{
    if (m_newButtonSheet)
        m_newButtonSheet->deleteLater();
}

// Gives the buttons from bottom to top. The floating one comes last because of its z value, and
// the stable sort leaves ties in panel order.
QList<ViewModeButton*> EditablePanelCanvas::viewModeButtons() const
{
    QList<ViewModeButton*> buttons = m_buttonOrder;
    std::stable_sort(buttons.begin(), buttons.end(),
                     [](const ViewModeButton* a, const ViewModeButton* b) { return a->zValue() < b->zValue(); });
    return buttons;
}

// When an id is repeated, the first copy in panel order is returned; null when no drawn button has
// the id.
ViewModeButton* EditablePanelCanvas::viewModeButton(const QUuid& id) const
{
    for (ViewModeButton* button : m_buttonOrder) {
        if (button->button().id == id)
            return button;
    }
    return nullptr;
}

EditableTile* EditablePanelCanvas::tile(const QUuid& id) const
{
    for (EditableTile* tile : m_tileOrder) {
        if (tile->button().id == id)
            return tile;
    }
    return nullptr;
}

ButtonEditorSheet* EditablePanelCanvas::newButtonSheet() const
{
    return m_newButtonSheet;
}

void EditablePanelCanvas::trackPointer(const QPointF& location)
{
    m_context.services().store.lastCanvasPointer = location;
}

void EditablePanelCanvas::clearFloatingButton()
{
    PanelsStore& store = m_context.services().store;
    if (store.floatingButtonID())
        store.setFloatingButtonID(std::nullopt);
}

// A request made while the sheet is open only moves the target point: the sheet keeps what was
// typed, and the button lands at the newer place.
void EditablePanelCanvas::requestNewButton(const QPointF& point)
{
    m_newButtonPoint = point;
    if (m_newButtonSheet)
        return;
    m_newButtonSheet = new ButtonEditorSheet(
        newButtonPlaceholder(), QStringLiteral("New Button"),
        [this](const QString& label, const QString& output, const std::optional<QString>& imagePath) {
            createButton(label, output, imagePath);
        },
        this);
    connect(m_newButtonSheet, &QDialog::finished, m_newButtonSheet, &QObject::deleteLater);
    // Clearing both members lets the next request build a new sheet. It also means createButton
    // has an effect only if it runs before this handler, since it needs the point.
    connect(m_newButtonSheet, &QDialog::finished, this, [this] {
        m_newButtonPoint.reset();
        m_newButtonSheet = nullptr;
    });
    // Returns at once; the result arrives later through the callback and the finished signal.
    m_newButtonSheet->open();
}

void EditablePanelCanvas::createButton(const QString& label, const QString& output,
                                       const std::optional<QString>& imagePath)
{
    if (!m_newButtonPoint)
        return;
    m_context.services().store.addButton(label, output, imagePath, *m_newButtonPoint, CanvasGeometry::gridStep);
}

void EditablePanelCanvas::showCanvasMenu(const QPoint& screenPosition)
{
    const CanvasContextMenu menu(m_context.services().store, [this](const QPointF& point) { requestNewButton(point); });
    m_context.showMenu(menu.makeMenu(this), screenPosition);
}

void EditablePanelCanvas::mousePressEvent(QMouseEvent* event)
{
    // Recorded before the scene sees the press, so whatever the press sets off already reads the
    // new place.
    trackPointer(canvasPoint(event->position()));
    QGraphicsView::mousePressEvent(event);
}

void EditablePanelCanvas::mouseMoveEvent(QMouseEvent* event)
{
    // While a button is held the place stays where the press was. A menu opened on release
    // therefore pastes at the start of the click, even if the pointer slipped.
    if (event->buttons() == Qt::NoButton)
        trackPointer(canvasPoint(event->position()));
    QGraphicsView::mouseMoveEvent(event);
}

void EditablePanelCanvas::contextMenuEvent(QContextMenuEvent* event)
{
    // Menus open when a secondary click (a right-click, or a left click with Control held) ends
    // on the canvas, so the desktop's own context-menu event has nothing left to do.
    event->accept();
}

void EditablePanelCanvas::wheelEvent(QWheelEvent* event)
{
    // The canvas never scrolls itself; the scroll area around it does.
    event->ignore();
}

void EditablePanelCanvas::drawBackground(QPainter* painter, const QRectF& rect)
{
    // This lies behind the content item, so muting the colours does not touch it.
    painter->fillRect(rect, palette().color(QPalette::Window));
}

// Brings everything that depends on the mode up to date. It may run repeatedly: layers are created
// only when absent and removed only when present.
void EditablePanelCanvas::showModeLayers()
{
    const bool editing = m_context.services().store.isEditing();
    m_grid->setOpacity(editing ? 1.0 : viewModeGridOpacity);

    showEditBackground(editing);
    // In simple mode the view has no click layer, so a click on the empty canvas neither clears
    // the floating button nor opens a menu.
    const bool wantsViewBackground = !editing && !m_context.services().settings.simpleMode();
    if (wantsViewBackground && !m_viewBackground) {
        m_viewBackground = new CanvasBackgroundLayer(CanvasGeometry::fixedCanvasSize(), m_content);
        m_viewBackground->setZValue(backgroundZ);
        m_viewBackground->onTap = [this] { clearFloatingButton(); };
        m_viewBackground->onSecondaryClick = [this](const QPoint& screenPosition) { showCanvasMenu(screenPosition); };
    } else if (!wantsViewBackground && m_viewBackground) {
        // Leaving the scene takes effect at once, while deletion waits for the event loop, so a
        // layer whose own callback led here is not destroyed while still running.
        m_scene->removeItem(m_viewBackground);
        m_viewBackground->deleteLater();
        m_viewBackground = nullptr;
    }
    settingsChanged();
    syncViewModeButtons();
    syncTiles();
}

// Matches the view-mode items to the selected panel. While editing, or with no panel selected, the
// list is empty and every item is removed.
void EditablePanelCanvas::syncViewModeButtons()
{
    PanelsStore& store = m_context.services().store;
    const std::optional<PanelDefinition> panel = store.isEditing() ? std::nullopt : store.selectedPanel();
    const QList<PanelButton> buttons = panel ? panel->buttons : QList<PanelButton>();
    const std::optional<QUuid> floating = store.floatingButtonID();

    // The old map is emptied key by key below; what is left in it at the end has no button any
    // more.
    QHash<QString, ViewModeButton*> previous = std::exchange(m_buttons, {});
    m_buttonOrder.clear();
    for (const auto& [key, button] : keyedButtons(buttons)) {
        // keyedButtons has already skipped buttons without a drawable frame, so there is a value
        // to dereference.
        const QRectF frame = *CanvasGeometry::drawableFrame(*button);
        const bool isFloating = floating && *floating == button->id;
        // Taking a missing key gives null, which marks a button that needs a new item.
        ViewModeButton* item = previous.take(key);
        if (item) {
            item->setButton(*button, frame);
            item->setFloating(isFloating);
        } else {
            item = new ViewModeButton(*button, frame, isFloating, m_context, m_content);
        }
        // The floating button goes above all others: of five buttons with the second one floating,
        // the others get 0, 2, 3 and 4, and it gets 5. Reused items are numbered again too, as
        // their place in the list may have changed.
        item->setZValue(isFloating ? double(buttons.size()) : double(m_buttonOrder.size()));
        m_buttons.insert(key, item);
        m_buttonOrder.append(item);
    }
    for (ViewModeButton* gone : std::as_const(previous)) {
        m_scene->removeItem(gone);
        gone->deleteLater();
    }
}

void EditablePanelCanvas::showEditBackground(bool shown)
{
    if (shown && !m_editBackground) {
        m_editBackground = new CanvasBackgroundLayer(CanvasGeometry::fixedCanvasSize(), m_content);
        m_editBackground->setZValue(backgroundZ);
        // Shorter movements still count as a tap and clear the selection, so a slightly unsteady
        // click starts no marquee.
        m_editBackground->dragMinimumDistance = marqueeMinimumDistance;
        m_editBackground->onTap = [this] { clearSelection(); };
        m_editBackground->onSecondaryClick = [this](const QPoint& screenPosition) { showCanvasMenu(screenPosition); };
        m_editBackground->onDragChanged = [this](const QPointF& start, const QPointF& current) {
            updateMarquee(start, current);
        };
        m_editBackground->onDragEnded = [this] { finishMarquee(); };
    } else if (!shown && m_editBackground) {
        m_scene->removeItem(m_editBackground);
        m_editBackground->deleteLater();
        m_editBackground = nullptr;
        // With its layer gone, a marquee in progress gets no end of drag, so it is dropped here
        // without being finished.
        m_marqueeStart.reset();
        m_marqueeEnd.reset();
        m_marqueeItem->hide();
    }
}

// Works as syncViewModeButtons does, but on the store's working buttons, and gives every tile a z
// value by its place in the list, later ones on top.
void EditablePanelCanvas::syncTiles()
{
    PanelsStore& store = m_context.services().store;
    const QList<PanelButton> buttons = store.isEditing() ? store.workingButtons() : QList<PanelButton>();

    QHash<QString, EditableTile*> previous = std::exchange(m_tiles, {});
    m_tileOrder.clear();
    for (const auto& [key, button] : keyedButtons(buttons)) {
        EditableTile* tile = previous.take(key);
        if (tile) {
            tile->setButton(*button);
        } else {
            // All tiles share one m_groupDrag and report back to the canvas through these
            // callbacks, so dragging one tile can involve the others.
            tile = new EditableTile(
                *button, m_context, m_groupDrag, [this] { followGroupDrag(); },
                [this](const QSizeF& translation) { commitGroupMove(translation); }, m_content);
        }
        tile->setZValue(double(m_tileOrder.size()));
        m_tiles.insert(key, tile);
        m_tileOrder.append(tile);
    }
    for (EditableTile* gone : std::as_const(previous)) {
        m_scene->removeItem(gone);
        gone->deleteLater();
    }
}

// Every tile is told, not just those affected, because the signals do not say here which buttons
// changed.
void EditablePanelCanvas::selectionChanged()
{
    for (EditableTile* tile : std::as_const(m_tileOrder))
        tile->selectionChanged();
}

// Pairs each drawable button with a key that is unique within the list. The pointers lead into the
// caller's list, which must stay alive and unchanged while the result is used.
QList<std::pair<QString, const PanelButton*>> EditablePanelCanvas::keyedButtons(const QList<PanelButton>& buttons)
{
    QList<std::pair<QString, const PanelButton*>> keyed;
    keyed.reserve(buttons.size());
    QHash<QString, int> occurrences;
    for (const PanelButton& button : buttons) {
        if (!CanvasGeometry::drawableFrame(button))
            continue;
        // Three buttons with the same identity get the plain key, then the key with #1 and with
        // #2. The numbers follow list order, so removing the first copy passes its item on to the
        // next.
        QString key = identity(button);
        // A damaged file may repeat an id; each copy is still drawn.
        if (const int seen = occurrences[key]++; seen > 0)
            key += QLatin1Char('#') + QString::number(seen);
        keyed.append({key, &button});
    }
    return keyed;
}

void EditablePanelCanvas::settingsChanged()
{
    for (ViewModeButton* button : std::as_const(m_buttonOrder))
        button->settingsChanged();
    for (EditableTile* tile : std::as_const(m_tileOrder))
        tile->settingsChanged();
}

void EditablePanelCanvas::updateMutedColors(bool animated)
{
    const double target = m_context.services().settings.mutedButtonColors() ? 1.0 : 0.0;
    // A fade still running would go on overwriting the strength, so it stops before either branch
    // sets a new course.
    m_mutedAnimation->stop();
    if (!animated) {
        m_muted->setStrength(target);
        return;
    }
    // Starting from the current strength avoids a jump: switched off at 0.4 during a fade in, the
    // colours go from 0.4 back to 0.
    m_mutedAnimation->setStartValue(m_muted->strength());
    m_mutedAnimation->setEndValue(target);
    m_mutedAnimation->start();
}

// Runs after a menu has closed and corrects the hover, which got no pointer movement in the
// meantime.
void EditablePanelCanvas::followPointer()
{
    const QPoint screenPosition = QCursor::pos();
    // Off the canvas, or over a window in front of it (a sheet the command opened).
    if (QApplication::widgetAt(screenPosition) != viewport()) {
        // The leave event makes the scene drop its hover, so no button stays highlighted under a
        // pointer that is elsewhere.
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(viewport(), &leave);
        return;
    }
    // A move without buttons: the scene hands out the hover as for a real one. The pointer place
    // kept for pasting stays: the pointer was not seen moving.
    QMouseEvent move(QEvent::MouseMove, viewport()->mapFromGlobal(screenPosition), screenPosition, Qt::NoButton,
                     Qt::NoButton, QGuiApplication::keyboardModifiers());
    QGraphicsView::mouseMoveEvent(&move);
}

QPointF EditablePanelCanvas::canvasPoint(const QPointF& viewportPoint) const
{
    // The content item sits at the scene's origin, so scene coordinates are canvas points.
    return viewportTransform().inverted().map(viewportPoint);
}

QString EditablePanelCanvas::identity(const PanelButton& button)
{
    // The image path is part of the identity: changing a button's image replaces its item, while a
    // new label, place or size updates the existing one. A button without an image ends in a bare
    // dash.
    return uuidText(button.id) + QLatin1Char('-') + button.imagePath().value_or(QString());
}

const PanelButton& EditablePanelCanvas::newButtonPlaceholder()
{
    // Made once: the "New Button" sheet always opens blank and reads only the texts and image.
    static const PanelButton placeholder(QUuid::createUuid(), QString(), 0, 0, PanelsStore::newButtonWidth,
                                         PanelsStore::newButtonHeight);
    return placeholder;
}
