#include "inspector/SizePresetTile.h"

#include "model/widgets/SemanticColors.h"
#include "model/widgets/SystemFonts.h"

#include <QPainter>

namespace {

constexpr int gap = 4;
const QColor systemPurple(175, 82, 222);

} // namespace

SizePresetTile::SizePresetTile(const QString& name, QSizeF size, QWidget* parent)
    : QAbstractButton(parent), m_size(size)
{
    setText(name);
    setFont(SystemFonts::caption());
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize SizePresetTile::sizeHint() const
{
    const QFontMetrics metrics(font());
    return {qMax(int(std::ceil(m_size.width())), metrics.horizontalAdvance(text())) + 2,
            int(std::ceil(m_size.height())) + gap + metrics.height() + 2};
}

void SizePresetTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(isEnabled() ? 1.0 : 0.5);
    const QRectF shape(QPointF((width() - m_size.width()) / 2, 1), m_size);
    painter.setPen(QPen(systemPurple, 1));
    painter.setBrush(SemanticColors::withOpacity(systemPurple, 0.35));
    painter.drawRoundedRect(shape.adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QRectF(0, shape.bottom() + gap, width(), height() - shape.bottom() - gap),
                     Qt::AlignHCenter | Qt::AlignTop, text());
}
