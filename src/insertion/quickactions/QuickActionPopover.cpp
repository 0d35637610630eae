#include "insertion/quickactions/QuickActionPopover.h"

#include "model/widgets/SemanticColors.h"

#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QVBoxLayout>

namespace {

constexpr int arrowHalfWidth = 11;
constexpr int screenMargin = 4;

} // namespace

QuickActionPopover::QuickActionPopover(QWidget* content, QWidget* anchor)
    : QWidget(anchor, Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint), m_content(content),
      m_anchor(anchor)
{
    setAttribute(Qt::WA_TranslucentBackground);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, arrowHeight, 0, 0);
    layout->addWidget(content);
}

void QuickActionPopover::present()
{
    adjustSize();
    const QRect anchorRect(m_anchor->mapToGlobal(QPoint(0, 0)), m_anchor->size());
    const QRect screen = (m_anchor->screen() ? m_anchor->screen()->availableGeometry() : QRect())
                             .adjusted(screenMargin, screenMargin, -screenMargin, -screenMargin);
    m_arrowOnTop = screen.isEmpty() || anchorRect.bottom() + height() <= screen.bottom();
    layout()->setContentsMargins(0, m_arrowOnTop ? arrowHeight : 0, 0, m_arrowOnTop ? 0 : arrowHeight);

    QPoint origin(anchorRect.center().x() - width() / 2,
                  m_arrowOnTop ? anchorRect.bottom() + 1 : anchorRect.top() - height());
    if (!screen.isEmpty())
        origin.setX(std::clamp(origin.x(), screen.left(), std::max(screen.left(), screen.right() - width())));
    m_arrowX = std::clamp(anchorRect.center().x() - origin.x(), cornerRadius + arrowHalfWidth,
                          width() - cornerRadius - arrowHalfWidth);
    move(origin);
    show();
}

QPainterPath QuickActionPopover::outline() const
{
    const QRectF bounds = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QRectF body = m_arrowOnTop ? bounds.adjusted(0, arrowHeight, 0, 0) : bounds.adjusted(0, 0, 0, -arrowHeight);
    QPainterPath path;
    path.addRoundedRect(body, cornerRadius, cornerRadius);
    const qreal baseY = m_arrowOnTop ? body.top() + 0.5 : body.bottom() - 0.5;
    const qreal tipY = m_arrowOnTop ? bounds.top() : bounds.bottom();
    QPainterPath arrow;
    arrow.moveTo(m_arrowX - arrowHalfWidth, baseY);
    arrow.quadTo(m_arrowX - 3, baseY, m_arrowX, tipY);
    arrow.quadTo(m_arrowX + 3, baseY, m_arrowX + arrowHalfWidth, baseY);
    arrow.closeSubpath();
    return path.united(arrow);
}

void QuickActionPopover::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(SemanticColors::withOpacity(palette().color(QPalette::WindowText), 0.22), 1));
    painter.setBrush(palette().color(QPalette::Window));
    painter.drawPath(outline());
}

void QuickActionPopover::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    emit dismissed();
}
