#include "library/widgets/TemplateSwatch.h"

#include "library/TemplateRowColors.h"
#include "model/text/VisibleText.h"
#include "model/widgets/SystemFonts.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr qreal cornerRadius = 6;

} // namespace

TemplateSwatch::TemplateSwatch(const ButtonTemplate& buttonTemplate, int fontPixelSize, int textInset,
                               QWidget* parent)
    : QWidget(parent), m_template(buttonTemplate),
      m_label(VisibleText::of(buttonTemplate.label).section(u'\n', 0, 0)), m_fontPixelSize(fontPixelSize),
      m_textInset(textInset)
{
}

void TemplateSwatch::setOpacity(qreal opacity)
{
    m_opacity = opacity;
    update();
}

void TemplateSwatch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(m_opacity);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
    painter.fillPath(shape, TemplateRowColors::background(m_template.colorHex));

    const QFont font = SystemFonts::system(m_fontPixelSize, QFont::Medium);
    painter.setFont(font);
    painter.setPen(TemplateRowColors::text(m_template.colorHex, m_template.textColorHex));
    const QRect textArea = rect().adjusted(m_textInset, 0, -m_textInset, 0);
    const QString shown = QFontMetrics(font).elidedText(m_label, Qt::ElideRight, textArea.width());
    painter.drawText(textArea, Qt::AlignCenter | Qt::TextSingleLine, shown);
}
