/*
 * Builds the context menu of a canvas button and carries out its commands on the store. Most
 * commands ask targetIDs() which buttons they apply to at the moment they are chosen, not when the
 * menu is built. The handlers work on a copy of this object, so it may go once makeMenu() has
 * returned, but the store is held by reference and has to outlive the menu. A custom colour is the
 * exception: its targets are fixed once, before the colour panel opens.
 */
#include "canvas/ButtonContextMenu.h"

#include "canvas/CanvasContextMenu.h"
#include "canvas/CanvasGeometry.h"
#include "canvas/MenuLabel.h"
#include "model/document/HexColor.h"
#include "model/widgets/InspectorColorPanelBridge.h"
#include "store/PanelsStore.h"

#include <QHash>
#include <QMenu>
#include <QPainter>
#include <QPointer>

#include <memory>

namespace {

constexpr double duplicateOffset = 10;
constexpr int swatchPoints = 12;
const QColor destructiveRed(0xEF, 0x44, 0x44);

QIcon drawSwatch(const QString& hex)
{
    // Drawn at twice the size for sharp edges on dense screens.
    constexpr qreal ratio = 2;
    // 24 by 24 pixels; with the ratio set, the painter below still works in 12 by 12 points.
    QPixmap swatch(QSize(swatchPoints, swatchPoints) * ratio);
    swatch.setDevicePixelRatio(ratio);
    swatch.fill(Qt::transparent);
    QPainter painter(&swatch);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // Text that is no colour gives a gray dot.
    painter.setBrush(HexColor::color(hex).value_or(QColor(Qt::gray)));
    // The half-point inset leaves a circle 11 points wide whose smoothed edge is not cut off by
    // the pixmap.
    painter.drawEllipse(QRectF(0, 0, swatchPoints, swatchPoints).adjusted(0.5, 0.5, -0.5, -0.5));
    return QIcon(swatch);
}

// One "Custom…" edit: its targets are fixed when it starts, and only its first colour takes
// an undo step, so one Undo restores the colours from before it.
struct CustomColorEdit {
    // The colour panel holds this edit and may still report a colour after the store is gone; the
    // pointer is null by then.
    QPointer<PanelsStore> store;
    QSet<QUuid> targets;
    bool undoTaken = false;

    void apply(const QColor& color)
    {
        if (!store)
            return;
        // Buttons are always opaque: the panel's opacity is left out.
        store->setColor(HexColor::pickedColorHexString(color, false), targets, !undoTaken);
        undoTaken = true;
    }
};

} // namespace

const QList<ButtonContextMenu::ColorPreset>& ButtonContextMenu::colorPresets()
{
    static const QList<ColorPreset> presets{
        {QStringLiteral("Blue"), QStringLiteral("#3B82F6")},   {QStringLiteral("Green"), QStringLiteral("#10B981")},
        {QStringLiteral("Teal"), QStringLiteral("#14B8A6")},   {QStringLiteral("Orange"), QStringLiteral("#F59E0B")},
        {QStringLiteral("Red"), QStringLiteral("#EF4444")},    {QStringLiteral("Pink"), QStringLiteral("#EC4899")},
        {QStringLiteral("Purple"), QStringLiteral("#8B5CF6")}, {QStringLiteral("Gray"), QStringLiteral("#6B7280")},
    };
    return presets;
}

const QList<ButtonContextMenu::SizePreset>& ButtonContextMenu::sizePresets()
{
    static const QList<SizePreset> presets{
        {QStringLiteral("Small"), 40, 20},
        {QStringLiteral("Medium"), 60, 20},
        {QStringLiteral("Large"), 80, 20},
    };
    return presets;
}

// The first preset reads "Small (40 × 20)".
QString ButtonContextMenu::sizeRowTitle(const SizePreset& preset)
{
    return QStringLiteral("%1 (%2 \u00D7 %3)").arg(preset.title).arg(qRound(preset.width)).arg(qRound(preset.height));
}

// The presets' swatches are drawn once, on the first call. The lookup compares the text exactly,
// so the same colour in lower case is drawn anew, with the same result.
QIcon ButtonContextMenu::swatchImage(const QString& hex)
{
    static const QHash<QString, QIcon> swatchCache = [] {
        QHash<QString, QIcon> cache;
        for (const ColorPreset& preset : colorPresets())
            cache.insert(preset.hex, drawSwatch(preset.hex));
        return cache;
    }();
    const auto cached = swatchCache.constFind(hex);
    return cached != swatchCache.constEnd() ? *cached : drawSwatch(hex);
}

ButtonContextMenu::ButtonContextMenu(PanelsStore& store, const PanelButton& button, std::function<void()> onEditText)
    : m_store(store), m_button(button), m_onEditText(std::move(onEditText))
{
}

// Not a mere query: while editing, a button outside the selection first becomes the whole
// selection, so a command never acts on selected buttons elsewhere. A button within the selection
// leaves it as it is.
QSet<QUuid> ButtonContextMenu::targetIDs() const
{
    if (m_store.isEditing() && !m_store.selection().contains(m_button.id))
        m_store.setSelection({m_button.id});
    return m_store.contextTargetIDs(m_button.id);
}

// The menu belongs to `parent`, or to the caller when that is null. Each handler is connected with
// the menu as its context and so is disconnected when the menu goes.
QMenu* ButtonContextMenu::makeMenu(QWidget* parent) const
{
    auto* menu = new QMenu(parent);
    PanelsStore& store = m_store;
    const QUuid id = m_button.id;
    const ButtonContextMenu self = *this;

    QObject::connect(addMenuLabel(menu, QStringLiteral("Edit Text\u2026"), QStringLiteral("pencil")),
                     &QAction::triggered, menu, [self, &store, id] {
                         // Text is edited on one button, so a larger selection is narrowed to this
                         // one, unlike with the commands that use targetIDs().
                         if (store.isEditing())
                             store.setSelection({id});
                         if (self.m_onEditText)
                             self.m_onEditText();
                     });
    menu->addSeparator();
    QMenu* colors = menu->addMenu(QStringLiteral("Color"));
    colors->setIcon(menuSymbol(menu, QStringLiteral("paintpalette")));
    fillColorMenu(colors, parent);
    QMenu* sizes = menu->addMenu(QStringLiteral("Size"));
    sizes->setIcon(menuSymbol(menu, QStringLiteral("arrow.up.left.and.arrow.down.right")));
    fillSizeMenu(sizes);
    // Decided when the menu is built; while editing, the row is missing rather than disabled.
    if (!store.isEditing()) {
        QObject::connect(addMenuLabel(menu, QStringLiteral("Move"), QStringLiteral("arrow.up.and.down.and.arrow.left.and.right")),
                         &QAction::triggered, menu, [&store, id] { store.startFloatingMove(id); });
    }
    menu->addSeparator();
    QObject::connect(addMenuLabel(menu, QStringLiteral("Duplicate"), QStringLiteral("plus.square.on.square")),
                     &QAction::triggered, menu,
                     [self, &store] { store.duplicateButtons(self.targetIDs(), duplicateOffset, duplicateOffset); });
    QObject::connect(addMenuLabel(menu, QStringLiteral("Copy Button"), QStringLiteral("doc.on.doc")), &QAction::triggered,
                     menu, [self, &store] { store.copyButtonsForPaste(self.targetIDs()); });
    CanvasContextMenu::addPasteAndUndo(menu, store);
    menu->addSeparator();
    // A destructive item: its symbol is red, as far as a desktop menu can mark one.
    QAction* remove = menu->addAction(menuSymbol(menu, QStringLiteral("trash"), destructiveRed), QStringLiteral("Delete"));
    QObject::connect(remove, &QAction::triggered, menu, [self, &store] { store.deleteButtons(self.targetIDs()); });
    return menu;
}

// `owner` is handed on to the colour panel. It is also the parent makeMenu() gives the menu, so
// the stored pointer cannot outlast it.
void ButtonContextMenu::fillColorMenu(QMenu* menu, QWidget* owner) const
{
    PanelsStore& store = m_store;
    const ButtonContextMenu self = *this;
    for (const ColorPreset& preset : colorPresets()) {
        QAction* row = menu->addAction(swatchImage(preset.hex), preset.name);
        // Each preset chosen takes an undo step of its own, whereas a custom edit takes one in
        // all.
        QObject::connect(row, &QAction::triggered, menu,
                         [self, &store, hex = preset.hex] { store.setColor(hex, self.targetIDs(), true); });
    }
    menu->addSeparator();
    QObject::connect(menu->addAction(QStringLiteral("Custom\u2026")), &QAction::triggered, menu,
                     [self, owner] { self.chooseCustomColor(owner); });
}

void ButtonContextMenu::fillSizeMenu(QMenu* menu) const
{
    PanelsStore& store = m_store;
    const ButtonContextMenu self = *this;
    for (const SizePreset& preset : sizePresets()) {
        QObject::connect(menu->addAction(sizeRowTitle(preset)), &QAction::triggered, menu, [self, &store, preset] {
            // The grid step goes along with the preset's size for the store to use.
            store.setSize(preset.width, preset.height, self.targetIDs(), CanvasGeometry::gridStep);
        });
    }
}

void ButtonContextMenu::chooseCustomColor(QWidget* owner) const
{
    // Shared because a std::function can be copied: every copy of the callback must see the same
    // undoTaken, or a later colour could take a second undo step.
    auto edit = std::make_shared<CustomColorEdit>(CustomColorEdit{&m_store, targetIDs()});
    InspectorColorPanelBridge::shared().open([edit](const QColor& color) { edit->apply(color); }, owner);
}
