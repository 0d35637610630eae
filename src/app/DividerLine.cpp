#include "app/DividerLine.h"

#include "model/widgets/SemanticColors.h"

#include <QPainter>

DividerLine::DividerLine(QWidget* parent) : QWidget(parent)
{
    setFixedHeight(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void DividerLine::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), SemanticColors::separator(palette()));
}
