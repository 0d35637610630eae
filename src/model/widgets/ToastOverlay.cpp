#include "model/widgets/ToastOverlay.h"

#include "model/toasts/ToastManager.h"
#include "model/widgets/ToastView.h"

#include <QEasingCurve>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// A spring of 0.3 s response with 0.7 damping settles in about this time and overshoots a little.
constexpr int springMs = 420;
constexpr qreal springOvershoot = 0.8;
constexpr int sidePadding = 16 - ToastView::shadowMargin;
constexpr int bottomPadding = 8;

QEasingCurve spring()
{
    QEasingCurve curve(QEasingCurve::OutBack);
    curve.setOvershoot(springOvershoot);
    return curve;
}

} // namespace

ToastOverlay::ToastOverlay(QWidget* host, ToastManager& manager) : QObject(host), m_host(host), m_manager(manager)
{
    host->installEventFilter(this);
    connect(&m_manager, &ToastManager::currentToastChanged, this, &ToastOverlay::sync);
    sync();
}

// Made with the first toast: most sessions show none, and the host appears sooner without it.
void ToastOverlay::makeCard()
{
    // The card casts its own shadow, so the fade lives on a plain frame around it.
    m_frame = new QWidget(m_host);
    m_view = new ToastView(m_frame);
    m_opacity = new QGraphicsOpacityEffect(m_frame);
    auto* layout = new QVBoxLayout(m_frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    m_frame->setGraphicsEffect(m_opacity);
    m_frame->hide();
    m_view->setOnDismiss([this] { m_manager.dismiss(); });
}

bool ToastOverlay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_host && event->type() == QEvent::Resize && m_shown && !m_animation)
        m_frame->setGeometry(restingGeometry());
    if (watched == m_host && event->type() == QEvent::ChildAdded && m_shown)
        m_frame->raise();
    return QObject::eventFilter(watched, event);
}

void ToastOverlay::sync()
{
    const auto toast = m_manager.currentToast();
    if (toast) {
        if (!m_view)
            makeCard();
        m_view->setToast(*toast);
        appear();
    } else if (m_shown) {
        disappear();
    }
}

QRect ToastOverlay::restingGeometry() const
{
    const int width = std::max(0, m_host->width() - 2 * sidePadding);
    const int height = m_view->heightForWidth(width);
    const int bottomOfCard = m_host->height() - bottomPadding + ToastView::shadowMargin * 3 / 2;
    return QRect(sidePadding, bottomOfCard - height, width, height);
}

void ToastOverlay::appear()
{
    const QRect resting = restingGeometry();
    m_frame->raise();
    if (m_shown) {
        animate(m_frame->geometry(), resting, 1.0, 1.0, false);
        return;
    }
    m_shown = true;
    m_frame->setGeometry(resting);
    m_frame->show();
    animate(resting.translated(0, -resting.height()), resting, 0.0, 1.0, false);
}

void ToastOverlay::disappear()
{
    m_shown = false;
    const QRect from = m_frame->geometry();
    animate(from, from.translated(0, -from.height()), 1.0, 0.0, true);
}

void ToastOverlay::animate(const QRect& from, const QRect& to, qreal fromOpacity, qreal toOpacity, bool hideAtEnd)
{
    if (m_animation)
        m_animation->stop();
    auto* group = new QParallelAnimationGroup(this);
    auto* move = new QPropertyAnimation(m_frame, "geometry", group);
    move->setStartValue(from);
    move->setEndValue(to);
    move->setDuration(springMs);
    move->setEasingCurve(hideAtEnd ? QEasingCurve(QEasingCurve::InOutQuad) : spring());
    auto* fade = new QPropertyAnimation(m_opacity, "opacity", group);
    fade->setStartValue(fromOpacity);
    fade->setEndValue(toOpacity);
    fade->setDuration(springMs);
    connect(group, &QParallelAnimationGroup::finished, this, [this, hideAtEnd] {
        if (hideAtEnd && !m_shown)
            m_frame->hide();
    });
    m_animation = group;
    group->start(QAbstractAnimation::DeleteWhenStopped);
}
