#include "app/navigation/PanelPill.h"

#include "model/text/VisibleText.h"
#include "model/widgets/SemanticColors.h"
#include "model/widgets/SystemFonts.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace {

QColor blend(const QColor& from, const QColor& to, qreal amount)
{
    const auto mix = [amount](float a, float b) { return a + (b - a) * float(amount); };
    return QColor::fromRgbF(mix(from.redF(), to.redF()), mix(from.greenF(), to.greenF()),
                            mix(from.blueF(), to.blueF()), mix(from.alphaF(), to.alphaF()));
}

} // namespace

// Where the drawing stands and where it is going.
struct PanelPill::Motion {
    qreal opacity = 1;
    qreal scale = 1;
    qreal shownOpacity = 1;
    qreal shownScale = 1;
    // 0 drawn as an inactive pill, 1 as the active one, between the two while it changes.
    qreal shownActivity = 0;
    QVariantAnimation* opacityAnimation = nullptr;
    QVariantAnimation* scaleAnimation = nullptr;
    QVariantAnimation* activityAnimation = nullptr;

    ~Motion()
    {
        delete opacityAnimation;
        delete scaleAnimation;
        delete activityAnimation;
    }
};

PanelPill::PanelPill(QWidget* host) : m_host(host) {}

PanelPill::~PanelPill() = default;

PanelPill::Motion& PanelPill::motion()
{
    if (!m_motion) {
        m_motion = std::make_unique<Motion>();
        m_motion->shownActivity = m_look.isActive ? 1 : 0;
    }
    return *m_motion;
}

QVariantAnimation* PanelPill::animation(QVariantAnimation*& slot, qreal& shown, int milliseconds,
                                        QEasingCurve::Type curve)
{
    if (slot)
        return slot;
    slot = new QVariantAnimation(m_host);
    slot->setDuration(milliseconds);
    slot->setEasingCurve(curve);
    QObject::connect(slot, &QVariantAnimation::valueChanged, m_host, [this, &shown](const QVariant& value) {
        shown = value.toReal();
        repaint();
    });
    return slot;
}

void PanelPill::moveTo(QVariantAnimation* animation, qreal from, qreal to)
{
    animation->stop();
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation->start();
}

// A pill that becomes active or inactive on screen changes its colours smoothly. An unchanged
// look repaints nothing: the bar sets every pill's look on each change of the selection. The pill
// keeps only the part of the title it can ever show, so that measuring, eliding and drawing it,
// its tooltip and its accessible name never lay out megabytes.
void PanelPill::setLook(Look look)
{
    look.title = VisibleText::of(look.title);
    if (look == m_look)
        return;
    const qreal activity = look.isActive ? 1 : 0;
    if (look.isActive != m_look.isActive && m_host->isVisible()) {
        Motion& moving = motion();
        QVariantAnimation* change =
            animation(moving.activityAnimation, moving.shownActivity, activationMilliseconds, QEasingCurve::InOutQuad);
        moveTo(change, moving.shownActivity, activity);
    } else if (m_motion && (!m_motion->activityAnimation ||
                            m_motion->activityAnimation->state() != QAbstractAnimation::Running)) {
        m_motion->shownActivity = activity;
    }
    m_look = look;
    repaint();
}

void PanelPill::setOpacity(qreal opacity)
{
    if (opacity != this->opacity()) {
        Motion& moving = motion();
        glide(moving.opacity, moving.shownOpacity, moving.opacityAnimation, opacity);
    }
}

void PanelPill::setScale(qreal scale)
{
    if (scale != this->scale()) {
        Motion& moving = motion();
        glide(moving.scale, moving.shownScale, moving.scaleAnimation, scale);
    }
}

void PanelPill::glide(qreal& target, qreal& shown, QVariantAnimation*& slot, qreal to)
{
    moveTo(animation(slot, shown, changeMilliseconds, QEasingCurve::OutCubic), shown, to);
    target = to;
}

qreal PanelPill::opacity() const
{
    return m_motion ? m_motion->opacity : 1;
}

qreal PanelPill::scale() const
{
    return m_motion ? m_motion->scale : 1;
}

QFont PanelPill::fontOfSize(double size) const
{
    return SystemFonts::system(std::max(1, int(std::lround(size))), QFont::DemiBold);
}

double PanelPill::titleRoom() const
{
    return std::max(0.0, m_geometry.width() - 2 * m_look.horizontalPadding);
}

// At its own size when it fits, else at the smallest size it may take, cut when even that is
// too wide.
QFont PanelPill::titleFont() const
{
    const QFont full = fontOfSize(m_look.fontSize);
    if (QFontMetricsF(full).horizontalAdvance(m_look.title) <= titleRoom())
        return full;
    return fontOfSize(m_look.fontSize * smallestTitleScale);
}

QString PanelPill::shownTitle() const
{
    return QFontMetricsF(titleFont()).elidedText(m_look.title, Qt::ElideRight, titleRoom());
}

QSize PanelPill::sizeHint() const
{
    const double width = m_look.fixedWidth ? *m_look.fixedWidth
                                           : QFontMetricsF(fontOfSize(m_look.fontSize)).horizontalAdvance(m_look.title) +
                                                 2 * m_look.horizontalPadding;
    return QSize(int(std::ceil(width)), int(std::ceil(m_look.pillHeight)));
}

QSize PanelPill::minimumSize() const
{
    return sizeHint();
}

QSize PanelPill::maximumSize() const
{
    return sizeHint();
}

Qt::Orientations PanelPill::expandingDirections() const
{
    return {};
}

bool PanelPill::isEmpty() const
{
    return false;
}

void PanelPill::setGeometry(const QRect& rect)
{
    if (rect == m_geometry)
        return;
    repaint();
    m_geometry = rect;
    repaint();
}

QRect PanelPill::geometry() const
{
    return m_geometry;
}

// The box first: the row asks every pill as the pointer moves.
bool PanelPill::contains(const QPointF& point) const
{
    if (!QRectF(m_geometry).contains(point))
        return false;
    QPainterPath shape;
    shape.addRoundedRect(QRectF(m_geometry), cornerRadius, cornerRadius);
    return shape.contains(point);
}

// A pill held over grows past its box: the repainted area takes that in.
void PanelPill::repaint() const
{
    const qreal growth = m_motion ? std::max(m_motion->shownScale, 1.0) - 1 : 0;
    const int margin = int(std::ceil(std::max(m_geometry.width(), m_geometry.height()) * growth)) + 1;
    m_host->update(m_geometry.adjusted(-margin, -margin, margin, margin));
}

void PanelPill::paint(QPainter& painter) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal shownScale = m_motion ? m_motion->shownScale : 1;
    const qreal shownActivity = m_motion ? m_motion->shownActivity : m_look.isActive ? 1 : 0;
    painter.setOpacity(m_motion ? m_motion->shownOpacity : 1);
    const QRectF frame(m_geometry);
    const QPointF centre = frame.center();
    painter.translate(centre);
    painter.scale(shownScale, shownScale);
    painter.translate(-centre);

    const QPalette colors = m_host->palette();
    const QColor secondary = SemanticColors::secondaryLabel(colors);
    const QRectF box = frame.adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(box, cornerRadius, cornerRadius);
    painter.fillPath(shape, blend(SemanticColors::withOpacity(secondary, 0.12),
                                  SemanticColors::withOpacity(m_look.accentColor, 0.18), shownActivity));
    painter.setPen(QPen(blend(SemanticColors::withOpacity(secondary, 0.35), m_look.accentColor, shownActivity), 1));
    painter.drawPath(shape);

    painter.setFont(titleFont());
    painter.setPen(SemanticColors::primaryLabel(colors));
    const QRectF room = frame.adjusted(m_look.horizontalPadding, 0, -m_look.horizontalPadding, 0);
    painter.drawText(room, Qt::AlignCenter, shownTitle());
    painter.restore();
}
