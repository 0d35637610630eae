#include "interactive/views/FittedImage.h"

#include "model/widgets/SemanticColors.h"

#include <QPainter>
#include <QPainterPath>

FittedImage::FittedImage(QImage image, QWidget* parent) : QWidget(parent), m_image(std::move(image))
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int FittedImage::heightForWidth(int width) const
{
    return m_image.isNull() ? 0 : int(qint64(m_image.height()) * width / std::max(1, m_image.width()));
}

QSize FittedImage::sizeHint() const
{
    return QSize(std::min(m_image.width(), 320), heightForWidth(std::min(m_image.width(), 320)));
}

void FittedImage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF box(0, 0, width(), heightForWidth(width()));
    QPainterPath clip;
    clip.addRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    painter.save();
    painter.setClipPath(clip);
    painter.drawImage(box, m_image);
    painter.restore();
    painter.setPen(QPen(SemanticColors::withOpacity(SemanticColors::secondaryLabel(palette()), 0.2), 1));
    painter.drawPath(clip);
}
