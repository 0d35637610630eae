#include "app/navigation/PanelNavigationBar.h"

#include "app/navigation/DraggablePanelPill.h"
#include "app/navigation/PanelNavModern.h"
#include "app/navigation/PillScrollArea.h"
#include "model/settings/SettingsManager.h"
#include "model/widgets/SemanticColors.h"
#include "store/PanelsStore.h"

#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QVariantAnimation>

#include <cmath>
#include <limits>

PanelNavigationBar::PanelNavigationBar(PanelsStore& store, const StoreServices& services, QWidget* parent)
    : QWidget(parent), m_store(store), m_services(services), m_scroll(new PillScrollArea(this)),
      m_rowsArea(new QWidget), m_row(new PanelNavModern(store, services.toasts, services.clock, m_rowsArea)),
      m_highlight(new QWidget(this)), m_heightAnimation(new QVariantAnimation(this)),
      m_highlightAnimation(new QVariantAnimation(this))
{
    m_scroll->setWidget(m_rowsArea);
    m_rowsArea->setAutoFillBackground(false);
    m_highlight->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_highlight->installEventFilter(this);
    m_highlightAnimation->setDuration(highlightMilliseconds);
    m_highlightAnimation->setEasingCurve(QEasingCurve::InOutQuad);
    connect(m_highlightAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_shownHighlight = value.toReal();
        m_highlight->update();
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
    connect(&m_store, &PanelsStore::panelsChanged, this, &PanelNavigationBar::followSelectedPillLater);
    connect(&m_store, &PanelsStore::selectedPanelIDChanged, this, &PanelNavigationBar::revealSelectionLater);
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
    if (expanded)
        revealSelectionLater();
}

void PanelNavigationBar::applySettings()
{
    m_row->setSizes(metrics(), rowSpacing, m_services.settings.justifyNavPills());
    relayout();
}

void PanelNavigationBar::relayout()
{
    const int rows = rowsHeight(width());
    m_scroll->setGeometry(rect());
    m_highlight->setGeometry(rect());
    m_highlight->raise();
    // Folded, there is nothing to scroll: the bar shows the first row.
    m_rowsArea->resize(width(), m_isExpanded ? rows + topPadding + bottomPadding : height());
    m_row->setGeometry(sidePadding, topPadding, std::max(0, width() - 2 * sidePadding), rows);
    moveToTargetHeight();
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

// Queued: the pills take their places first.
void PanelNavigationBar::revealSelectionLater()
{
    QMetaObject::invokeMethod(this, &PanelNavigationBar::revealSelection, Qt::QueuedConnection);
}

void PanelNavigationBar::revealSelection()
{
    m_revealedPlace = selectedPlace();
    if (!m_isExpanded || !isVisible() || m_revealedPlace < 0)
        return;
    m_row->layout()->activate();
    const QRect frame = m_row->pills().at(m_revealedPlace)->geometry();
    m_scroll->reveal(frame.translated(m_row->pos()), topPadding);
}

// The selected panel moved by the keyboard or the order controls: its pill is followed. Other
// changes of the panels leave the rows where the user scrolled them.
void PanelNavigationBar::followSelectedPillLater()
{
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (selectedPlace() != m_revealedPlace)
                revealSelection();
        },
        Qt::QueuedConnection);
}

qsizetype PanelNavigationBar::selectedPlace() const
{
    const DraggablePanelPill* pill = m_row->pillOf(m_store.selectedPanelID().value_or(QString()));
    return pill ? m_row->pills().indexOf(pill) : -1;
}

void PanelNavigationBar::followWindow()
{
    QWidget* shownIn = window() == this ? nullptr : window();
    if (shownIn == m_window)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = shownIn;
    if (m_window)
        m_window->installEventFilter(this);
    followWindowHeight();
}

// The bar keeps pace with the window's edge rather than gliding after it.
void PanelNavigationBar::followWindowHeight()
{
    m_heightAnimation->stop();
    m_shownHeight.reset();
    updateGeometry();
}

bool PanelNavigationBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_highlight && event->type() == QEvent::Paint) {
        paintHighlight();
        return true;
    }
    if (watched == m_window && event->type() == QEvent::Resize) {
        const auto* resize = static_cast<QResizeEvent*>(event);
        if (resize->size().height() != resize->oldSize().height())
            followWindowHeight();
    }
    return QWidget::eventFilter(watched, event);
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

int PanelNavigationBar::heightLimit() const
{
    if (window() == this)
        return std::numeric_limits<int>::max();
    const int oneRow = int(std::ceil(metrics().pillHeight())) + topPadding + bottomPadding;
    return std::max(oneRow, window()->height() / 3);
}

// The rows below the first are cut off, not moved, while the bar is folded.
int PanelNavigationBar::targetHeight(int width) const
{
    if (!m_isExpanded)
        return firstRowHeight();
    return std::min(rowsHeight(width) + topPadding + bottomPadding, heightLimit());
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

// Rows wrapped anew for another width put the pills elsewhere: the selected one stays in view.
void PanelNavigationBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    relayout();
    if (event->size().width() != event->oldSize().width())
        revealSelectionLater();
}

void PanelNavigationBar::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    followWindow();
    revealSelectionLater();
}

void PanelNavigationBar::paintHighlight()
{
    if (m_shownHighlight <= 0)
        return;
    QPainter painter(m_highlight);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal inset = highlightWidth / 2;
    QPainterPath outline;
    outline.addRoundedRect(QRectF(m_highlight->rect()).adjusted(inset, inset, -inset, -inset), highlightRadius,
                           highlightRadius);
    painter.setPen(QPen(SemanticColors::withOpacity(SemanticColors::accent(palette()), m_shownHighlight), highlightWidth));
    painter.drawPath(outline);
}
