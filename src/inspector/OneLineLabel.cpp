#include "inspector/OneLineLabel.h"

#include <QPainter>
#include <QtMath>

QString OneLineLabel::line() const
{
    QString line = text();
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return line;
}

QSize OneLineLabel::sizeHint() const
{
    // Rounded up: the ellipsis goes in wherever the exact width is wider than the label.
    const QMargins margins = contentsMargins();
    const int width = qCeil(QFontMetricsF(font()).horizontalAdvance(line()));
    return QSize(width, fontMetrics().height()).grownBy(margins);
}

QSize OneLineLabel::minimumSizeHint() const
{
    return {fontMetrics().horizontalAdvance(QStringLiteral("\u2026")), fontMetrics().height()};
}

void OneLineLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(contentsRect(), int(Qt::AlignLeft | Qt::AlignVCenter),
                     fontMetrics().elidedText(line(), Qt::ElideRight, contentsRect().width()));
}
