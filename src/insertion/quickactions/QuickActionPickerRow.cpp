#include "insertion/quickactions/QuickActionPickerRow.h"

#include "model/text/VisibleText.h"
#include "model/widgets/SemanticColors.h"
#include "model/widgets/SystemFonts.h"
#include "platform/symbols/SymbolImages.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int horizontalInset = 6;
constexpr int verticalInset = 4;
constexpr int spacing = 8;
constexpr int symbolColumn = 20;
constexpr int symbolPoints = 11;
constexpr int checkPoints = 10;
constexpr int labelPixels = 12;
constexpr int detailPixels = 10;
constexpr int lineSpacing = 1;
constexpr qreal highlightRadius = 4;

QFont labelFont()
{
    return SystemFonts::system(labelPixels);
}

QFont detailFont()
{
    return SystemFonts::system(detailPixels);
}

} // namespace

QuickActionPickerRow::QuickActionPickerRow(QuickActionType kind, bool isCurrent, const QString& detail, QWidget* parent)
    : QAbstractButton(parent), m_kind(kind), m_isCurrent(isCurrent), m_detail(VisibleText::of(detail))
{
    setText(kind.label());
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// A custom text may be of any length; the row keeps what its line can show.
void QuickActionPickerRow::setDetail(const QString& detail)
{
    m_detail = VisibleText::of(detail);
    updateGeometry();
    update();
}

QSize QuickActionPickerRow::sizeHint() const
{
    int textHeight = QFontMetrics(labelFont()).height();
    if (!m_detail.isEmpty())
        textHeight += lineSpacing + QFontMetrics(detailFont()).height();
    const int height = std::max(textHeight, SystemFonts::symbolBox(symbolPoints));
    return {200, height + 2 * verticalInset};
}

void QuickActionPickerRow::paintEvent(QPaintEvent*)
{
    const QPalette& colors = palette();
    const QColor accent = SemanticColors::accent(colors);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_isCurrent) {
        QPainterPath highlight;
        highlight.addRoundedRect(QRectF(rect()), highlightRadius, highlightRadius);
        painter.fillPath(highlight, SemanticColors::withOpacity(accent, 0.1));
    }
    if (isDown())
        painter.setOpacity(0.55);

    const QRect content = rect().adjusted(horizontalInset, verticalInset, -horizontalInset, -verticalInset);
    const qreal ratio = devicePixelRatioF();
    const int symbolBox = SystemFonts::symbolBox(symbolPoints);
    painter.drawPixmap(content.left() + (symbolColumn - symbolBox) / 2, content.center().y() - symbolBox / 2 + 1,
                       SymbolImages::pixmap(m_kind.iconName(), QSize(symbolBox, symbolBox), accent, ratio));

    int right = content.right();
    if (m_isCurrent) {
        const int checkBox = SystemFonts::symbolBox(checkPoints);
        right -= checkBox;
        painter.drawPixmap(right + 1, content.center().y() - checkBox / 2 + 1,
                           SymbolImages::pixmap(QStringLiteral("checkmark"), QSize(checkBox, checkBox), accent, ratio));
        right -= spacing;
    }

    const int textLeft = content.left() + symbolColumn + spacing;
    const QFontMetrics labelMetrics(labelFont());
    const QFontMetrics detailMetrics(detailFont());
    int textHeight = labelMetrics.height();
    if (!m_detail.isEmpty())
        textHeight += lineSpacing + detailMetrics.height();
    const int textWidth = right - textLeft;
    int y = content.center().y() - textHeight / 2 + 1;

    painter.setFont(labelFont());
    painter.setPen(SemanticColors::primaryLabel(colors));
    painter.drawText(QRect(textLeft, y, textWidth, labelMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     labelMetrics.elidedText(text(), Qt::ElideRight, textWidth));
    if (!m_detail.isEmpty()) {
        y += labelMetrics.height() + lineSpacing;
        painter.setFont(detailFont());
        painter.setPen(SemanticColors::secondaryLabel(colors));
        painter.drawText(QRect(textLeft, y, textWidth, detailMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                         detailMetrics.elidedText(m_detail.simplified(), Qt::ElideRight, textWidth));
    }
}
