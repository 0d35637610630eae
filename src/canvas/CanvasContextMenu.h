#pragma once

#include <QPointF>

#include <functional>

class PanelsStore;
class QMenu;
class QWidget;

// The menu of the empty canvas: a new button where the pointer was, paste there, and undo.
// Built anew each time it opens; it changes no selection itself.
class CanvasContextMenu {
public:
    CanvasContextMenu(PanelsStore& store, std::function<void(const QPointF&)> onNewButton);

    QMenu* makeMenu(QWidget* parent) const;
    // "Paste Button" at the pointer (disabled with an empty clipboard), a divider and "Undo"
    // (disabled with nothing to undo): the items both canvas menus share.
    static void addPasteAndUndo(QMenu* menu, PanelsStore& store);

private:
    PanelsStore& m_store;
    std::function<void(const QPointF&)> m_onNewButton;
};
