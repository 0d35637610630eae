/*
 * Draws a symbol beside a title as one clickable tile whose look hangs on a single selected flag.
 * setSelected() stores the flag and schedules a repaint, and paintEvent() reads it for the
 * background, the colours and the title's weight. The size hint and the painting lay the tile out
 * from the same padding, spacing and symbol side, so the two have to change together.
 */
#include "inspector/VisualSegmentTile.h"

#include "model/widgets/SemanticColors.h"
#include "model/widgets/SystemFonts.h"
#include "platform/symbols/SymbolImages.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int horizontalPadding = 8;
constexpr int verticalPadding = 4;
constexpr int spacing = 4;

int symbolSide()
{
    return SystemFonts::symbolBox(10);
}

} // namespace

VisualSegmentTile::VisualSegmentTile(const QString& symbol, const QString& title, QWidget* parent)
    : QAbstractButton(parent), m_symbol(symbol)
{
    setText(title);
    setCursor(Qt::PointingHandCursor);
    // Tab reaches the tile, but a click does not move the focus to it.
    setFocusPolicy(Qt::TabFocus);
}

void VisualSegmentTile::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    update();
}

QFont VisualSegmentTile::titleFont() const
{
    return SystemFonts::system(11, m_selected ? QFont::DemiBold : QFont::Normal);
}

// Sized for the bolder title, so that the pair keeps its width whichever side is chosen.
QSize VisualSegmentTile::sizeHint() const
{
    const QFontMetrics metrics(SystemFonts::system(11, QFont::DemiBold));
    const int height = std::max(metrics.height(), symbolSide());
    // With a symbol side of 12 and a title 40 wide, the width is 16 + 12 + 4 + 40 = 72.
    return {2 * horizontalPadding + symbolSide() + spacing + metrics.horizontalAdvance(text()),
            2 * verticalPadding + height};
}

void VisualSegmentTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_selected) {
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 5, 5);
        painter.fillPath(shape, SemanticColors::accent(palette()));
    }
    const QColor content = m_selected ? QColor(Qt::white) : SemanticColors::secondaryLabel(palette());
    const int side = symbolSide();
    const QPixmap symbol = SymbolImages::pixmap(m_symbol, QSize(side, side), content, devicePixelRatioF());
    // Centred by height: a tile 24 high with a symbol side of 14 puts the symbol 5 below the top.
    painter.drawPixmap(QPoint(horizontalPadding, (height() - side) / 2), symbol);
    painter.setFont(titleFont());
    painter.setPen(content);
    const QRect titleBox = rect().adjusted(horizontalPadding + side + spacing, 0, -horizontalPadding, 0);
    painter.drawText(titleBox, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
}
