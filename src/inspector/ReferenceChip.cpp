#include "inspector/ReferenceChip.h"

#include "model/text/VisibleText.h"
#include "model/widgets/SemanticColors.h"
#include "model/widgets/SystemFonts.h"

#include <QPainter>

namespace {

constexpr int dot = 8;
constexpr int spacing = 4;
constexpr int horizontalPadding = 6;
constexpr int verticalPadding = 2;
// Labels can be long; the chip shares its row with the heading.
constexpr int widestText = 180;
const QColor systemGreen(52, 199, 89);

} // namespace

ReferenceChip::ReferenceChip(QWidget* parent) : QWidget(parent)
{
    setFont(SystemFonts::caption());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ReferenceChip::setText(const QString& text)
{
    const QString shown = VisibleText::of(text);
    if (shown == m_text)
        return;
    m_text = shown;
    updateGeometry();
    update();
}

QSize ReferenceChip::sizeHint() const
{
    const QFontMetrics metrics(font());
    // One pixel either side for glyphs that reach past their advance.
    const int textWidth = qMin(widestText, metrics.horizontalAdvance(m_text) + 2);
    return {2 * horizontalPadding + dot + spacing + textWidth, 2 * verticalPadding + qMax(dot, metrics.height())};
}

void ReferenceChip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(SemanticColors::withOpacity(systemGreen, 0.1));
    painter.drawRoundedRect(QRectF(rect()), 4, 4);
    painter.setBrush(systemGreen);
    painter.drawEllipse(QRectF(horizontalPadding, (height() - dot) / 2.0, dot, dot));
    const QRect textBox(horizontalPadding + dot + spacing, 0, width() - 2 * horizontalPadding - dot - spacing, height());
    painter.setPen(SemanticColors::secondaryLabel(palette()));
    painter.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetrics(font()).elidedText(m_text, Qt::ElideRight, textBox.width()));
}
