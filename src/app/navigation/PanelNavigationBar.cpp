#include "app/navigation/PanelNavigationBar.h"

#include "app/navigation/PanelNavModern.h"
#include "model/settings/SettingsManager.h"
#include "model/widgets/SemanticColors.h"
#include "store/PanelsStore.h"

#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include <cmath>

PanelNavigationBar::PanelNavigationBar(PanelsStore& store, const StoreServices& services, QWidget* parent)
    : QWidget(parent), m_store(store), m_services(services),
      m_row(new PanelNavModern(store, services.toasts, services.clock, this)), m_heightAnimation(new QVariantAnimation(this)),
      m_highlightAnimation(new QVariantAnimation(this))
{
    m_highlightAnimation->setDuration(highlightMilliseconds);
    m_highlightAnimation->setEasingCurve(QEasingCurve::InOutQuad);
    connect(m_highlightAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_shownHighlight = value.toReal();
        update();
    });
    m_heightAnimation->setDuration(resizeMilliseconds);
    m_heightAnimation->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_heightAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_shownHeight = value.toInt();
        updateGeometry();
    });
    connect(m_heightAnimation, &QVariantAnimation::finished, this, [this] {
        m_shownHeight.reset();
        updateGeometry();
    });
    m_row->setObjectName(QStringLiteral("pillRow"));
    setAcceptDrops(true);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    SettingsManager& settings = m_services.settings;
    connect(&settings, &SettingsManager::navPillScaleChanged, this, &PanelNavigationBar::applySettings);
    connect(&settings, &SettingsManager::justifyNavPillsChanged, this, &PanelNavigationBar::applySettings);
    connect(&m_store, &PanelsStore::panelsChanged, this, &PanelNavigationBar::relayout);
    applySettings();
}

PillMetrics PanelNavigationBar::metrics() const
{
    return PillMetrics::forScale(m_services.settings.navPillScale());
}

void PanelNavigationBar::setExpanded(bool expanded)
{
    m_isExpanded = expanded;
    relayout();
}

void PanelNavigationBar::applySettings()
{
    m_row->setSizes(metrics(), rowSpacing, m_services.settings.justifyNavPills());
    relayout();
}

void PanelNavigationBar::relayout()
{
    m_row->setGeometry(sidePadding, topPadding, std::max(0, width() - 2 * sidePadding), rowsHeight(width()));
    moveToTargetHeight();
    update();
}

// Folding, unfolding and rows coming or going move the bar's lower edge smoothly; a bar not on
// screen takes its height at once.
void PanelNavigationBar::moveToTargetHeight()
{
    const int target = targetHeight(width());
    const bool running = m_heightAnimation->state() == QAbstractAnimation::Running;
    if (running && m_heightAnimation->endValue().toInt() == target)
        return;
    m_heightAnimation->stop();
    const int shown = m_shownHeight.value_or(height());
    if (!isVisible() || shown == target) {
        m_shownHeight.reset();
        updateGeometry();
        return;
    }
    m_heightAnimation->setStartValue(shown);
    m_heightAnimation->setEndValue(target);
    m_heightAnimation->start();
}

int PanelNavigationBar::rowsHeight(int width) const
{
    return m_row->rowsHeight(std::max(0, width - 2 * sidePadding));
}

int PanelNavigationBar::fullHeight() const
{
    return rowsHeight(width()) + topPadding + bottomPadding;
}

// The first row with the top padding and four points below it.
int PanelNavigationBar::firstRowHeight() const
{
    return int(std::ceil(metrics().pillHeight())) + topPadding + bottomPadding - rowSpacing;
}

bool PanelNavigationBar::hasHeightForWidth() const
{
    return true;
}

// The rows below the first are cut off, not moved, while the bar is folded.
int PanelNavigationBar::targetHeight(int width) const
{
    return m_isExpanded ? rowsHeight(width) + topPadding + bottomPadding : firstRowHeight();
}

int PanelNavigationBar::heightForWidth(int width) const
{
    return m_shownHeight.value_or(targetHeight(width));
}

QSize PanelNavigationBar::sizeHint() const
{
    const int shownWidth = width() > 0 ? width() : 360;
    return QSize(shownWidth, heightForWidth(shownWidth));
}

QSize PanelNavigationBar::minimumSizeHint() const
{
    return QSize(0, heightForWidth(width()));
}

void PanelNavigationBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void PanelNavigationBar::paintEvent(QPaintEvent*)
{
    if (m_shownHighlight <= 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal inset = highlightWidth / 2;
    QPainterPath outline;
    outline.addRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), highlightRadius, highlightRadius);
    painter.setPen(QPen(SemanticColors::withOpacity(SemanticColors::accent(palette()), m_shownHighlight), highlightWidth));
    painter.drawPath(outline);
}
