#include "interactive/views/GradeTile.h"

#include "model/text/VisibleText.h"
#include "model/widgets/PlainToolTip.h"
#include "model/widgets/SemanticColors.h"
#include "model/widgets/SystemFonts.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

using namespace SemanticColors;

namespace {

constexpr int padding = 8;
constexpr int spacing = 4;

QFont captionFont(bool selected)
{
    return SystemFonts::system(11, selected ? QFont::DemiBold : QFont::Normal);
}

} // namespace

GradeTile::GradeTile(Content content, QWidget* parent) : SelectableButton(parent), m_content(std::move(content))
{
    // Neither the tile nor its tooltip shows more of a text than a view does: a description
    // from a file may be megabytes long.
    m_content.grade = VisibleText::of(m_content.grade);
    m_content.description = VisibleText::of(m_content.description);
    setToolTip(PlainToolTip::of(m_content.description));
}

QString GradeTile::caption() const
{
    return m_content.showsCaption ? QStringLiteral("Grade ") + m_content.grade : QString();
}

QSize GradeTile::imageSize() const
{
    const QSize own = m_content.image.size();
    if (own.isEmpty())
        return {};
    const qreal height = m_content.frame.height;
    if (!m_content.frame.width)
        return QSize(qRound(own.width() * height / own.height()), qRound(height));
    return own.scaled(QSize(qRound(*m_content.frame.width), qRound(height)), Qt::KeepAspectRatio);
}

QSize GradeTile::imageSizeWithin(int tileWidth) const
{
    // A cell narrower than the frame shrinks the picture rather than cutting it.
    const QSize size = imageSize();
    if (size.width() <= tileWidth - 2 * padding)
        return size;
    return size.scaled(QSize(tileWidth - 2 * padding, size.height()), Qt::KeepAspectRatio);
}

int GradeTile::heightForWidth(int width) const
{
    int height = padding * 2 + imageSizeWithin(width).height();
    if (!caption().isEmpty())
        height += spacing + QFontMetrics(captionFont(true)).height();
    if (!m_content.description.isEmpty())
        height += spacing + 2 * QFontMetrics(SystemFonts::system(9)).height();
    return height;
}

QSize GradeTile::sizeHint() const
{
    const int width = std::max(80, imageSize().width() + padding * 2);
    return QSize(width, heightForWidth(width));
}

void GradeTile::paintEvent(QPaintEvent*)
{
    const QPalette& colors = palette();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setPen(Qt::NoPen);
    painter.setBrush(isSelected() ? withOpacity(accent(colors), 0.1) : QColor(Qt::transparent));
    painter.drawRoundedRect(QRectF(rect()), 10, 10);

    const QSize size = imageSizeWithin(width());
    int y = padding;
    if (!size.isEmpty()) {
        const QRectF box((width() - size.width()) / 2.0, y, size.width(), size.height());
        QPainterPath clip;
        clip.addRoundedRect(box, 8, 8);
        painter.save();
        painter.setClipPath(clip);
        painter.drawImage(box, m_content.image);
        painter.restore();
        painter.setBrush(Qt::NoBrush);
        painter.setPen(isSelected() ? QPen(accent(colors), 3) : QPen(withOpacity(secondaryLabel(colors), 0.3), 1));
        painter.drawPath(clip);
        y += size.height() + spacing;
    }
    if (!caption().isEmpty()) {
        painter.setFont(captionFont(isSelected()));
        painter.setPen(isSelected() ? accent(colors) : secondaryLabel(colors));
        const int lineHeight = painter.fontMetrics().height();
        painter.drawText(QRect(padding, y, width() - 2 * padding, lineHeight), Qt::AlignHCenter, caption());
        y += lineHeight + spacing;
    }
    if (!m_content.description.isEmpty()) {
        painter.setFont(SystemFonts::system(9));
        painter.setPen(secondaryLabel(colors));
        const QRect area(padding, y, width() - 2 * padding, 2 * painter.fontMetrics().height());
        painter.drawText(area, Qt::AlignHCenter | Qt::TextWordWrap, m_content.description);
    }
}
