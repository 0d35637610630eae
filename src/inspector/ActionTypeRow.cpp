#include "inspector/ActionTypeRow.h"

#include "model/widgets/SemanticColors.h"
#include "model/widgets/SystemFonts.h"
#include "platform/symbols/SymbolImages.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int horizontalPadding = 8;
constexpr int verticalPadding = 6;
constexpr int spacing = 10;
constexpr int barWidth = 3;
constexpr int barHeight = 18;
constexpr int symbolFrame = 16;

} // namespace

ActionTypeRow::ActionTypeRow(ButtonActionType type, QWidget* parent) : QAbstractButton(parent), m_type(type)
{
    setText(ButtonActionTypes::rawValue(type));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ActionTypeRow::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    update();
}

QSize ActionTypeRow::sizeHint() const
{
    const int content = std::max(barHeight, QFontMetrics(SystemFonts::system(12)).height());
    return {150, content + 2 * verticalPadding};
}

void ActionTypeRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor accent = SemanticColors::accent(palette());
    if (m_selected) {
        QPainterPath background;
        background.addRoundedRect(QRectF(rect()), 6, 6);
        painter.fillPath(background, SemanticColors::withOpacity(accent, 0.08));
        QPainterPath bar;
        bar.addRoundedRect(QRectF(horizontalPadding, (height() - barHeight) / 2.0, barWidth, barHeight), 2, 2);
        painter.fillPath(bar, accent);
    }
    const QColor secondary = SemanticColors::secondaryLabel(palette());
    int x = horizontalPadding + barWidth + spacing;
    const int side = std::min(symbolFrame, SystemFonts::symbolBox(12));
    painter.drawPixmap(QPoint(x + (symbolFrame - side) / 2, (height() - side) / 2),
                       SymbolImages::pixmap(ButtonActionTypes::symbolName(m_type), QSize(side, side),
                                            m_selected ? accent : secondary, devicePixelRatioF()));
    x += symbolFrame + spacing;
    painter.setFont(SystemFonts::system(12, m_selected ? QFont::DemiBold : QFont::Normal));
    painter.setPen(m_selected ? SemanticColors::primaryLabel(palette()) : secondary);
    painter.drawText(QRect(x, 0, width() - x - horizontalPadding, height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
}
