#include "model/widgets/ToastView.h"

#include "model/text/VisibleText.h"
#include "platform/symbols/SymbolImages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

namespace {

constexpr int cornerRadius = 12;
constexpr int symbolSize = 20;
constexpr int closeSize = 12;

QFont scaledFont(const QFont& base, qreal points)
{
    QFont font(base);
    font.setPointSizeF(points);
    return font;
}

// The card's shadow: black at 20 % spread over an 8-point blur, 4 points down. Painted by hand
// because the toast's fade already uses the one graphics effect a widget stack can carry.
void paintShadow(QPainter& painter, const QRectF& card)
{
    constexpr int blur = 8;
    constexpr qreal totalAlpha = 0.2;
    const QRectF shadow = card.translated(0, 4);
    painter.setPen(Qt::NoPen);
    for (int step = blur; step >= 1; --step) {
        QPainterPath ring;
        const qreal grow = step - blur / 2.0;
        ring.addRoundedRect(shadow.adjusted(-grow, -grow, grow, grow), cornerRadius + grow, cornerRadius + grow);
        painter.fillPath(ring, QColor(0, 0, 0, int(255 * totalAlpha / blur)));
    }
}

} // namespace

ToastView::ToastView(QWidget* parent)
    : QWidget(parent), m_symbol(new QLabel(this)), m_message(new QLabel(this)), m_close(new QToolButton(this))
{
    setAttribute(Qt::WA_TranslucentBackground);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16 + shadowMargin, 12 + shadowMargin / 2, 16 + shadowMargin, 12 + shadowMargin * 3 / 2);
    row->setSpacing(12);

    m_symbol->setFixedSize(symbolSize, symbolSize);
    m_message->setWordWrap(true);
    m_message->setFont(scaledFont(font(), font().pointSizeF() + 1));
    m_message->setTextFormat(Qt::PlainText);
    m_message->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    m_message->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);

    m_close->setAutoRaise(true);
    m_close->setToolTip(tr("Dismiss"));
    m_close->setCursor(Qt::PointingHandCursor);
    m_close->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    m_close->setIconSize(QSize(closeSize, closeSize));
    connect(m_close, &QToolButton::clicked, this, [this] {
        if (m_onDismiss)
            m_onDismiss();
    });

    row->addWidget(m_symbol, 0, Qt::AlignVCenter);
    row->addWidget(m_message, 1, Qt::AlignVCenter);
    row->addWidget(m_close, 0, Qt::AlignVCenter);
}

void ToastView::setToast(const Toast& toast)
{
    m_toast = toast;
    const qreal ratio = devicePixelRatioF();
    m_symbol->setPixmap(SymbolImages::pixmap(Toast::symbolName(toast.style), QSize(symbolSize, symbolSize),
                                             Qt::white, ratio));
    QColor closeTint(Qt::white);
    closeTint.setAlphaF(0.8f);
    m_close->setIcon(QIcon(SymbolImages::pixmap(QStringLiteral("xmark"), QSize(closeSize, closeSize), closeTint, ratio)));
    // A message may quote a title or a file name of any length; the label lays out what can show.
    m_message->setText(VisibleText::of(toast.message));
    updateGeometry();
    update();
}

void ToastView::setOnDismiss(std::function<void()> onDismiss)
{
    m_onDismiss = std::move(onDismiss);
}

int ToastView::heightForWidth(int width) const
{
    return layout()->heightForWidth(width);
}

void ToastView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(rect()).adjusted(shadowMargin, shadowMargin / 2.0, -shadowMargin, -shadowMargin * 1.5);
    const QColor base = Toast::color(m_toast.style);
    QLinearGradient fill(card.topLeft(), card.bottomLeft());
    fill.setColorAt(0, base.lighter(112));
    fill.setColorAt(1, base);
    paintShadow(painter, card);
    QPainterPath path;
    path.addRoundedRect(card, cornerRadius, cornerRadius);
    painter.fillPath(path, fill);
}
