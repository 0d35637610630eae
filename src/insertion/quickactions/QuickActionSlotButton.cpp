#include "insertion/quickactions/QuickActionSlotButton.h"

#include "model/widgets/SemanticColors.h"
#include "model/widgets/SystemFonts.h"
#include "platform/symbols/SymbolImages.h"

#include <QPainter>

using SemanticColors::withOpacity;

namespace {

constexpr int symbolPoints = 12;
// A plain button shows it is held down by dimming, as the desktop's borderless buttons do.
constexpr qreal pressedOpacity = 0.55;

} // namespace

QuickActionSlotButton::QuickActionSlotButton(QWidget* parent) : QAbstractButton(parent)
{
    setFixedSize(diameter, diameter);
    // The panel never takes the keyboard from the application the text goes to.
    setFocusPolicy(Qt::NoFocus);
    setContextMenuPolicy(Qt::CustomContextMenu);
    setCursor(Qt::ArrowCursor);
}

void QuickActionSlotButton::setKind(QuickActionType kind)
{
    m_kind = kind;
    setAccessibleName(kind.label());
    update();
}

void QuickActionSlotButton::paintEvent(QPaintEvent*)
{
    const QPalette& colors = palette();
    const bool empty = m_kind == QuickActionType::none;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (isDown())
        painter.setOpacity(pressedOpacity);

    const QRectF circle = QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25);
    QColor fill = SemanticColors::controlBackground(colors);
    QColor outline = SemanticColors::separator(colors);
    if (empty) {
        fill = withOpacity(fill, 0.5);
        outline = withOpacity(outline, 0.3);
    }
    painter.setPen(QPen(outline, 0.5));
    painter.setBrush(fill);
    painter.drawEllipse(circle);

    const QColor tint = empty ? SemanticColors::tertiaryLabel(colors) : SemanticColors::primaryLabel(colors);
    const int box = SystemFonts::symbolBox(symbolPoints);
    const QPixmap symbol = SymbolImages::pixmap(m_kind.iconName(), QSize(box, box), tint, devicePixelRatioF());
    painter.drawPixmap(QPointF((width() - box) / 2.0, (height() - box) / 2.0), symbol);
}
