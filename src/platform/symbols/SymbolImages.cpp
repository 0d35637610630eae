/*
 * Turns a symbol name into a tinted pixmap: the SVG found under the name is drawn centred on a
 * transparent image, recoloured and put into Qt's pixmap cache. Repeated requests return from that
 * cache before the resource is looked at. Failures are not cached, so they are tried again on the
 * next call.
 */
#include "platform/symbols/SymbolImages.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

namespace {

QString resourcePath(const QString& name)
{
    return QStringLiteral(":/symbols/") + name + QStringLiteral(".svg");
}

} // namespace

namespace SymbolImages {

bool contains(const QString& name)
{
    return !name.isEmpty() && QFile::exists(resourcePath(name));
}

QPixmap pixmap(const QString& name, const QSize& size, const QColor& tint, qreal devicePixelRatio)
{
    // Views draw symbols on every repaint; parsing and rendering the SVG each time would be wasted.
    const QString key = QStringLiteral("symbol:%1:%2x%3:%4:%5")
                            .arg(name)
                            .arg(size.width())
                            .arg(size.height())
                            .arg(tint.rgba())
                            .arg(devicePixelRatio);
    QPixmap cached;
    if (QPixmapCache::find(key, &cached))
        return cached;
    if (!contains(name) || size.isEmpty())
        return {};
    QSvgRenderer renderer(resourcePath(name));
    if (!renderer.isValid())
        return {};
    QImage image(size * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // Fits the drawing in device pixels: a 20x10 SVG in a 32x32 image becomes 32x16, with 8
        // pixels left above and below.
        QSizeF box = QSizeF(renderer.defaultSize()).scaled(QSizeF(image.size()), Qt::KeepAspectRatio);
        renderer.render(&painter, QRectF(QPointF((image.width() - box.width()) / 2, (image.height() - box.height()) / 2), box));
        // SourceIn keeps the coverage already drawn and takes the colour from the fill, so only
        // the shape of the SVG survives.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(image.rect(), tint);
    }
    // Set after painting, because the box above is measured in device pixels and the painter would
    // otherwise scale it again.
    image.setDevicePixelRatio(devicePixelRatio);
    const QPixmap rendered = QPixmap::fromImage(image);
    QPixmapCache::insert(key, rendered);
    return rendered;
}

} // namespace SymbolImages
