#include "model/widgets/ImagePreview.h"

#include "model/images/ImageThumbnailCache.h"
#include "model/widgets/SystemFonts.h"
#include "platform/symbols/SymbolImages.h"

#include <QPainter>
#include <QPainterPath>

QPixmap imagePreviewPixmap(const QString& path, int side, qreal cornerRadius, qreal devicePixelRatio, int warningSize)
{
    const QImage image = ImageThumbnailCache::shared().image(path);
    if (image.isNull()) {
        const int box = SystemFonts::symbolBox(warningSize);
        return SymbolImages::pixmap(QStringLiteral("photo.badge.exclamationmark"), QSize(box, box), QColor(255, 149, 0),
                                    devicePixelRatio);
    }
    QPixmap preview(QSize(side, side) * devicePixelRatio);
    preview.setDevicePixelRatio(devicePixelRatio);
    preview.fill(Qt::transparent);
    QPainter painter(&preview);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath square;
    square.addRoundedRect(QRectF(0, 0, side, side), cornerRadius, cornerRadius);
    painter.setClipPath(square);
    const QSizeF filled = QSizeF(image.size()).scaled(QSizeF(side, side), Qt::KeepAspectRatioByExpanding);
    painter.drawImage(QRectF(QPointF((side - filled.width()) / 2, (side - filled.height()) / 2), filled), image);
    return preview;
}
