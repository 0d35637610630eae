#include "inspector/OneLineLabel.h"

#include <QPainter>

OneLineLabel::OneLineLabel(QWidget* parent) : QLabel(parent)
{
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

QSize OneLineLabel::minimumSizeHint() const
{
    return {fontMetrics().horizontalAdvance(QStringLiteral("\u2026")), fontMetrics().height()};
}

void OneLineLabel::paintEvent(QPaintEvent*)
{
    QString line = text();
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(contentsRect(), int(Qt::AlignLeft | Qt::AlignVCenter),
                     fontMetrics().elidedText(line, Qt::ElideRight, contentsRect().width()));
}
