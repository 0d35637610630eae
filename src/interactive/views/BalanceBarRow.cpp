#include "interactive/views/BalanceBarRow.h"

#include "interactive/views/ViewParts.h"
#include "model/text/VisibleText.h"
#include "model/widgets/SemanticColors.h"
#include "model/widgets/SystemFonts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace SemanticColors;

class BalanceBarRow::Track final : public QWidget {
public:
    explicit Track(BalanceBarRow& row) : m_row(row) { setFixedHeight(16); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        const qreal w = width();
        const qreal half = w / 2;
        const QColor secondary = secondaryLabel(palette());
        painter.setBrush(withOpacity(secondary, 0.15));
        painter.drawRoundedRect(QRectF(0, 3, w, 10), 5, 5);
        painter.setBrush(withOpacity(secondary, 0.4));
        painter.drawRect(QRectF(half - 0.5, 0, 1, 16));
        const Bar bar = BalanceBarRow::bar(m_row.balance(), w);
        if (bar.width > 0) {
            painter.setBrush(BalanceBarRow::barColor(bar.ratio));
            painter.drawRoundedRect(QRectF(bar.x, 3, bar.width, 10), std::min(5.0, bar.width / 2), 5);
        }
    }

private:
    BalanceBarRow& m_row;
};

BalanceBarRow::BalanceBarRow(const CategoryBalance& balance, QWidget* parent) : QWidget(parent), m_balance(balance)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    m_label = ViewParts::toneLabel(balance.category, SystemFonts::caption(), ViewParts::Tone::secondary);
    // A long category wraps rather than widening the bar out of sight.
    m_label->setWordWrap(true);
    column->addWidget(m_label);
    m_track = new Track(*this);
    column->addWidget(m_track);
    auto* ends = new QHBoxLayout;
    ends->addWidget(ViewParts::toneLabel(QStringLiteral("L"), SystemFonts::system(9), ViewParts::Tone::secondary));
    ends->addStretch(1);
    ends->addWidget(ViewParts::toneLabel(QStringLiteral("R"), SystemFonts::system(9), ViewParts::Tone::secondary));
    column->addLayout(ends);
}

void BalanceBarRow::setBalance(const CategoryBalance& balance)
{
    if (balance == m_balance)
        return;
    m_balance = balance;
    m_label->setText(VisibleText::of(balance.category));
    m_track->update();
}

BalanceBarRow::Bar BalanceBarRow::bar(const CategoryBalance& balance, qreal width)
{
    const qreal half = width / 2;
    const double ratio = balance.totalAvailable >= 1
                             ? (double(balance.right) - double(balance.left)) / double(balance.totalAvailable)
                             : 0.0;
    const qreal barWidth = std::min<qreal>(std::abs(ratio) * half, half);
    return {ratio >= 0 ? half : half - barWidth, barWidth, ratio};
}

QColor BalanceBarRow::barColor(double ratio)
{
    const double a = std::abs(ratio);
    if (a <= 0.5) {
        const double t = 2 * a;
        return QColor::fromRgbF(float(0.2 + 0.75 * t), float(0.75 + 0.02 * t), float(0.35 - 0.15 * t));
    }
    if (a < 1) {
        const double t = 2 * (a - 0.5);
        return QColor::fromRgbF(float(0.95 - 0.07 * t), float(0.77 - 0.55 * t), float(0.2 + 0.02 * t));
    }
    return QColor::fromRgbF(0.88f, 0.22f, 0.22f);
}
