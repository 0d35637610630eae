#include "library/widgets/ElidedLabel.h"

#include "model/text/VisibleText.h"

#include <QPainter>

ElidedLabel::ElidedLabel(const QString& text, QWidget* parent)
    : QLabel(parent), m_line(VisibleText::of(text).replace(u'\n', u' '))
{
    setTextFormat(Qt::PlainText);
    setText(m_line);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

QSize ElidedLabel::minimumSizeHint() const
{
    return {1, fontMetrics().height()};
}

void ElidedLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(contentsRect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     fontMetrics().elidedText(m_line, Qt::ElideRight, contentsRect().width()));
}
