/*
 * Paints one selectable choice as a round badge with a symbol in it and a caption below. The type
 * given at construction settles the caption and symbol, while setSelected() stores the flag from
 * which paintEvent() picks its colours. sizeHint() and paintEvent() rely on the same stacking of
 * badge, gap and caption, so a change to one needs the same change in the other.
 */
#include "canvas/OutputKindOption.h"

#include "model/widgets/SemanticColors.h"
#include "model/widgets/SystemFonts.h"
#include "platform/symbols/SymbolImages.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

constexpr int symbolPoints = 14;
constexpr int spacing = 4;

} // namespace

OutputKindOption::OutputKindOption(SimpleOutputType type, QWidget* parent) : QAbstractButton(parent), m_type(type)
{
    setText(SimpleOutputTypes::label(type));
    setAccessibleName(text());
    setCursor(Qt::PointingHandCursor);
    // Clicking an option leaves the keyboard focus where it was.
    setFocusPolicy(Qt::NoFocus);
}

// Changes this option alone; deselecting the others is up to the caller.
void OutputKindOption::setSelected(bool selected)
{
    m_selected = selected;
    update();
}

QSize OutputKindOption::sizeHint() const
{
    const QFontMetrics metrics(SystemFonts::caption());
    // As wide as the wider of badge and caption. A caption 16 high gives a height of 34 + 4 + 16 =
    // 54.
    return {std::max(badgeSize, metrics.horizontalAdvance(text())), badgeSize + spacing + metrics.height()};
}

void OutputKindOption::paintEvent(QPaintEvent*)
{
    const QPalette& colors = palette();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    // Centred across the widget and flush with its top: at a width of 50 the badge starts at x =
    // 8.
    const QRectF badge((width() - badgeSize) / 2.0, 0, badgeSize, badgeSize);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_selected ? SemanticColors::accent(colors)
                                : SemanticColors::withOpacity(SemanticColors::secondaryLabel(colors), 0.15));
    painter.drawEllipse(badge);

    const int box = SystemFonts::symbolBox(symbolPoints);
    const QColor tint = m_selected ? QColor(Qt::white) : SemanticColors::secondaryLabel(colors);
    const QPixmap symbol =
        SymbolImages::pixmap(SimpleOutputTypes::symbolName(m_type), QSize(box, box), tint, devicePixelRatioF());
    painter.drawPixmap(QPointF(badge.center().x() - box / 2.0, badge.center().y() - box / 2.0), symbol);

    painter.setFont(SystemFonts::caption());
    painter.setPen(m_selected ? SemanticColors::primaryLabel(colors) : SemanticColors::secondaryLabel(colors));
    painter.drawText(QRect(0, badgeSize + spacing, width(), height() - badgeSize - spacing),
                     Qt::AlignHCenter | Qt::AlignTop, text());
}
