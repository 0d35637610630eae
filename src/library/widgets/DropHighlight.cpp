#include "library/widgets/DropHighlight.h"

#include "model/widgets/SemanticColors.h"
#include "model/widgets/SystemFonts.h"
#include "platform/symbols/SymbolImages.h"

#include <QPainter>

namespace {

constexpr int symbolSide = 48;
constexpr int spacing = 16;
const QString message = QStringLiteral("Drop .vtp file to add as template");

} // namespace

DropHighlight::DropHighlight(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void DropHighlight::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor accent = SemanticColors::accent(palette());
    painter.fillRect(rect(), SemanticColors::withOpacity(accent, 0.1));
    const QFont font = SystemFonts::headline();
    const int textHeight = QFontMetrics(font).height();
    const int top = (height() - symbolSide - spacing - textHeight) / 2;
    painter.drawPixmap((width() - symbolSide) / 2, top,
                       SymbolImages::pixmap(QStringLiteral("arrow.down.doc.fill"), QSize(symbolSide, symbolSide), accent,
                                            devicePixelRatioF()));
    painter.setFont(font);
    painter.setPen(SemanticColors::primaryLabel(palette()));
    painter.drawText(QRect(0, top + symbolSide + spacing, width(), textHeight), Qt::AlignCenter, message);
}
