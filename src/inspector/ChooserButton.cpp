#include "inspector/ChooserButton.h"

#include "model/widgets/SemanticColors.h"
#include "model/widgets/SystemFonts.h"
#include "platform/symbols/SymbolImages.h"

#include <QPushButton>

QPushButton* chooserButton(const QString& symbol, const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setFont(SystemFonts::system(12));
    const int box = SystemFonts::symbolBox(12);
    button->setIconSize(QSize(box, box));
    button->setIcon(QIcon(SymbolImages::pixmap(symbol, QSize(box, box), SemanticColors::primaryLabel(button->palette()),
                                               button->devicePixelRatioF())));
    button->setAutoDefault(false);
    return button;
}
