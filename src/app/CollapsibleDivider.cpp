#include "app/CollapsibleDivider.h"

#include "model/widgets/SemanticColors.h"
#include "model/widgets/SystemFonts.h"
#include "platform/symbols/SymbolImages.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

namespace {

constexpr qreal cornerRadius = 7;
constexpr int symbolPixelSize = 10;

} // namespace

CollapsibleDivider::CollapsibleDivider(bool expanded, const QString& expandedIcon, const QString& collapsedIcon,
                                       QWidget* parent)
    : QWidget(parent), m_expanded(expanded), m_expandedIcon(expandedIcon), m_collapsedIcon(collapsedIcon)
{
    setFixedHeight(buttonSize.height());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void CollapsibleDivider::setExpanded(bool expanded)
{
    if (m_expanded == expanded)
        return;
    m_expanded = expanded;
    update();
}

void CollapsibleDivider::toggle()
{
    m_expanded = !m_expanded;
    update();
    emit expandedChanged(m_expanded);
}

QRect CollapsibleDivider::buttonRect() const
{
    return QRect(QPoint((width() - buttonSize.width()) / 2, (height() - buttonSize.height()) / 2), buttonSize);
}

QString CollapsibleDivider::currentIcon() const
{
    return m_expanded ? m_expandedIcon : m_collapsedIcon;
}

QString CollapsibleDivider::buttonToolTip() const
{
    return m_expanded ? QStringLiteral("Collapse") : QStringLiteral("Expand");
}

QSize CollapsibleDivider::sizeHint() const
{
    return {buttonSize.width(), buttonSize.height()};
}

QSize CollapsibleDivider::minimumSizeHint() const
{
    return sizeHint();
}

bool CollapsibleDivider::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        if (buttonRect().contains(help->pos()))
            QToolTip::showText(help->globalPos(), buttonToolTip(), this, buttonRect());
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

void CollapsibleDivider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPalette& colors = palette();
    painter.fillRect(QRectF(0, height() / 2.0 - 0.5, width(), 1), SemanticColors::separator(colors));

    const QRectF button = QRectF(buttonRect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath capsule;
    capsule.addRoundedRect(button, cornerRadius, cornerRadius);
    painter.fillPath(capsule, colors.color(QPalette::Window));
    painter.setPen(QPen(SemanticColors::withOpacity(SemanticColors::secondaryLabel(colors), 0.3), 1));
    painter.drawPath(capsule);

    const int box = SystemFonts::symbolBox(symbolPixelSize);
    const QPixmap symbol = SymbolImages::pixmap(currentIcon(), QSize(box, box), SemanticColors::secondaryLabel(colors),
                                                devicePixelRatioF());
    const QRectF target = QRectF(buttonRect());
    painter.drawPixmap(QPointF(target.x() + (target.width() - box) / 2, target.y() + (target.height() - box) / 2), symbol);
}

void CollapsibleDivider::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton && buttonRect().contains(event->position().toPoint());
    if (!m_pressed)
        QWidget::mousePressEvent(event);
}

void CollapsibleDivider::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = m_pressed && buttonRect().contains(event->position().toPoint());
    m_pressed = false;
    if (click)
        toggle();
    else
        QWidget::mouseReleaseEvent(event);
}
