#include "insertion/quickactions/QuickActionPopover.h"

#include "model/widgets/SemanticColors.h"

#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>

namespace {

constexpr int arrowHalfWidth = 11;
constexpr int screenMargin = 4;
// Keeps the content off the outline and out of the rounded corners at the far end.
constexpr int sideInset = 1;
constexpr int farInset = 6;

} // namespace

QuickActionPopover::QuickActionPopover(QWidget* content, QWidget* anchor)
    : QWidget(anchor, Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint), m_anchor(anchor)
{
    setAttribute(Qt::WA_TranslucentBackground);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(content);
}

void QuickActionPopover::present()
{
    setContentMargins(true);
    adjustSize();
    const QRect anchorRect(m_anchor->mapToGlobal(QPoint(0, 0)), m_anchor->size());
    const QRect screen = (m_anchor->screen() ? m_anchor->screen()->availableGeometry() : QRect())
                             .adjusted(screenMargin, screenMargin, -screenMargin, -screenMargin);
    setContentMargins(screen.isEmpty() || anchorRect.bottom() + height() <= screen.bottom());

    QPoint origin(anchorRect.center().x() - width() / 2,
                  m_arrowOnTop ? anchorRect.bottom() + 1 : anchorRect.top() - height());
    if (!screen.isEmpty())
        origin.setX(std::clamp(origin.x(), screen.left(), std::max(screen.left(), screen.right() - width())));
    m_arrowX = std::clamp(anchorRect.center().x() - origin.x(), cornerRadius + arrowHalfWidth,
                          width() - cornerRadius - arrowHalfWidth);
    move(origin);
    // Without a compositor the transparent corners would show black: keep them off screen,
    // with a little room so the antialiased edge stays.
    QPainterPathStroker edge;
    edge.setWidth(1.5);
    setMask(QRegion(outline().united(edge.createStroke(outline())).toFillPolygon().toPolygon()));
    show();
}

void QuickActionPopover::runHidden(const std::function<void()>& step)
{
    QPointer<QuickActionPopover> alive(this);
    m_suspended = true;
    hide();
    step();
    if (!alive)
        return;
    m_suspended = false;
    show();
}

void QuickActionPopover::setContentMargins(bool arrowOnTop)
{
    m_arrowOnTop = arrowOnTop;
    const int nearInset = arrowHeight + sideInset;
    layout()->setContentsMargins(sideInset, arrowOnTop ? nearInset : farInset, sideInset,
                                 arrowOnTop ? farInset : nearInset);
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
    if (!m_suspended)
        emit dismissed();
}
