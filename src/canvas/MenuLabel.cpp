/*
 * Builds menu entries with a symbol beside the title, drawn at the menu's pixel ratio and tinted
 * in the given colour, or in the label colour of the menu's palette when that colour is invalid.
 */
#include "canvas/MenuLabel.h"

#include "model/widgets/SemanticColors.h"
#include "platform/symbols/SymbolImages.h"

#include <QIcon>
#include <QMenu>

namespace {

constexpr int symbolSize = 16;

} // namespace

QIcon menuSymbol(const QMenu* menu, const QString& symbolName, const QColor& tint)
{
    return QIcon(SymbolImages::pixmap(symbolName, QSize(symbolSize, symbolSize),
                                      tint.isValid() ? tint : SemanticColors::primaryLabel(menu->palette()),
                                      menu->devicePixelRatioF()));
}

QAction* addMenuLabel(QMenu* menu, const QString& title, const QString& symbolName)
{
    return menu->addAction(menuSymbol(menu, symbolName), title);
}
