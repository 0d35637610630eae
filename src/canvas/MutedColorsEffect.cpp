/*
 * Draws an item's content with its saturation lowered and its brightness raised. setStrength()
 * switches the effect on above zero and asks for a repaint; Qt then calls draw(), which fetches
 * the content as a pixmap, passes its pixels through muted() and paints the result.
 */
#include "canvas/MutedColorsEffect.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

MutedColorsEffect::MutedColorsEffect(QObject* parent) : QGraphicsEffect(parent)
{
    setEnabled(false);
}

void MutedColorsEffect::setStrength(double strength)
{
    m_strength = std::clamp(strength, 0.0, 1.0);
    // At zero the content is drawn directly, without the detour through an image.
    setEnabled(m_strength > 0);
    update();
}

// Pulls each channel towards the pixel's luma, then lifts it. Opaque pure red at strength 1 has
// luma 0.2126, so red becomes 0.2126 + 0.7874 * 0.7 + 0.08 = 0.8438, or 215, and green and blue
// become 37.
QRgb MutedColorsEffect::muted(QRgb pixel, double strength)
{
    const double saturation = 1 - (1 - mutedSaturation) * strength;
    const double alpha = qAlpha(pixel) / 255.0;
    // Brightness adds to every channel of the colour; premultiplied, that is scaled by alpha.
    const double lift = mutedBrightness * strength * alpha;
    const double red = qRed(pixel) / 255.0;
    const double green = qGreen(pixel) / 255.0;
    const double blue = qBlue(pixel) / 255.0;
    const double luma = 0.2126 * red + 0.7152 * green + 0.0722 * blue;
    const auto channel = [&](double value) {
        const double adjusted = luma + (value - luma) * saturation + lift;
        // A premultiplied channel may not exceed its alpha, so the upper bound is alpha rather
        // than 1.
        return int(std::lround(std::clamp(adjusted, 0.0, alpha) * 255));
    };
    return qRgba(channel(red), channel(green), channel(blue), qAlpha(pixel));
}

void MutedColorsEffect::draw(QPainter* painter)
{
    QPoint offset;
    const QPixmap source = sourcePixmap(Qt::DeviceCoordinates, &offset, QGraphicsEffect::PadToEffectiveBoundingRect);
    if (source.isNull())
        return;
    // The cast below needs 32-bit pixels, and muted() expects them premultiplied.
    QImage image = source.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            row[x] = muted(row[x], m_strength);
    }
    const QTransform previous = painter->worldTransform();
    // The offset is in device coordinates, so the painter's own transform must not apply to it a
    // second time.
    painter->setWorldTransform(QTransform());
    painter->drawImage(offset, image);
    painter->setWorldTransform(previous);
}
