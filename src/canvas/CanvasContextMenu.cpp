/*
 * Builds menus whose actions hold a reference to the store and read the pointer place when
 * triggered, not when the menu is built.
 */
#include "canvas/CanvasContextMenu.h"

#include "canvas/CanvasGeometry.h"
#include "canvas/MenuLabel.h"
#include "store/PanelsStore.h"

#include <QMenu>

CanvasContextMenu::CanvasContextMenu(PanelsStore& store, std::function<void(const QPointF&)> onNewButton)
    : m_store(store), m_onNewButton(std::move(onNewButton))
{
}

QMenu* CanvasContextMenu::makeMenu(QWidget* parent) const
{
    auto* menu = new QMenu(parent);
    PanelsStore& store = m_store;
    // The callback is copied into the action, so the menu works after the CanvasContextMenu that
    // built it is gone; the store is only referenced and must outlive the menu.
    QObject::connect(addMenuLabel(menu, QStringLiteral("New Button\u2026"), QStringLiteral("plus.rectangle")),
                     &QAction::triggered, menu, [&store, onNewButton = m_onNewButton] {
                         if (onNewButton)
                             onNewButton(store.lastCanvasPointer);
                     });
    addPasteAndUndo(menu, store);
    return menu;
}

void CanvasContextMenu::addPasteAndUndo(QMenu* menu, PanelsStore& store)
{
    QAction* paste = addMenuLabel(menu, QStringLiteral("Paste Button"), QStringLiteral("doc.on.clipboard"));
    // Read once, while building: a clipboard filled while the menu is open does not enable the
    // item.
    paste->setEnabled(!store.clipboard().isEmpty());
    QObject::connect(paste, &QAction::triggered, menu,
                     [&store] { store.paste(store.lastCanvasPointer, CanvasGeometry::gridStep); });
    menu->addSeparator();
    QAction* undo = addMenuLabel(menu, QStringLiteral("Undo"), QStringLiteral("arrow.uturn.backward"));
    undo->setEnabled(store.canUndo());
    QObject::connect(undo, &QAction::triggered, menu, [&store] { store.undo(); });
}
