#include "interactive/views/AnswerChoiceButton.h"

#include "model/widgets/SemanticColors.h"
#include "model/widgets/SystemFonts.h"

#include <QPainter>

using namespace SemanticColors;

AnswerChoiceButton::AnswerChoiceButton(const QString& text, QSize size, Look look, QWidget* parent)
    : SelectableButton(parent), m_size(size), m_look(look)
{
    setText(text);
    setFixedSize(size);
}

QSize AnswerChoiceButton::sizeHint() const
{
    return m_size;
}

void AnswerChoiceButton::paintEvent(QPaintEvent*)
{
    const bool grade = m_look == Look::grade;
    const QPalette& colors = palette();
    const qreal outline = isSelected() && grade ? 2 : 1;
    const qreal radius = grade ? 8 : 6;
    const QColor fill = isSelected() ? withOpacity(accent(colors), grade ? 0.2 : 0.25)
                                   : withOpacity(secondaryLabel(colors), 0.1);
    const QColor stroke = isSelected() ? accent(colors) : withOpacity(secondaryLabel(colors), 0.3);

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(outline / 2, outline / 2, -outline / 2, -outline / 2);
    painter.setPen(QPen(stroke, outline));
    painter.setBrush(fill);
    painter.drawRoundedRect(box, radius, radius);
    painter.setPen(primaryLabel(colors));
    painter.setFont(grade ? SystemFonts::system(13, isSelected() ? QFont::DemiBold : QFont::Normal)
                          : SystemFonts::system(12, QFont::DemiBold));
    painter.drawText(rect(), Qt::AlignCenter, text());
}
