#include "model/images/ImageThumbnailCache.h"

#include "model/images/ImageFile.h"
#include "model/images/PngThumbnailDecoder.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include <chrono>
#include <filesystem>

namespace {

std::optional<double> modificationSeconds(const QString& path)
{
    std::error_code error;
    const auto written = std::filesystem::last_write_time(QFile::encodeName(path).toStdString(), error);
    if (error)
        return std::nullopt;
    // Whole seconds and the fraction apart, so a time of a quarter second reads 0.25 exactly.
    const auto sinceEpoch = std::chrono::file_clock::to_sys(written).time_since_epoch();
    const auto seconds = std::chrono::floor<std::chrono::seconds>(sinceEpoch);
    const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch - seconds);
    return double(seconds.count()) + double(nanoseconds.count()) / 1e9;
}

QString shortestSecondsText(double seconds)
{
    QString text = QString::number(seconds, 'f', QLocale::FloatingPointShortest);
    if (!text.contains(QLatin1Char('.')))
        text += QStringLiteral(".0");
    return text;
}

// The stored size scaled down to fit `limit` on its longer side, never enlarged.
QSize boundedSize(const QSize& size, int limit)
{
    if (size.width() <= limit && size.height() <= limit)
        return size;
    return size.scaled(limit, limit, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

} // namespace

ImageThumbnailCache::ImageThumbnailCache() : m_images(countLimit) {}

ImageThumbnailCache& ImageThumbnailCache::shared()
{
    static ImageThumbnailCache cache;
    return cache;
}

std::optional<QString> ImageThumbnailCache::cacheKey(const QString& path)
{
    const std::optional<double> seconds = modificationSeconds(path);
    if (!seconds)
        return std::nullopt;
    return path + QLatin1Char('|') + shortestSecondsText(*seconds);
}

QImage ImageThumbnailCache::image(const QString& path)
{
    if (path.isEmpty())
        return {};
    const std::optional<QString> key = cacheKey(path);
    if (!key)
        return {};
    {
        QMutexLocker lock(&m_mutex);
        if (const QImage* cached = m_images.object(*key))
            return *cached;
    }
    const std::optional<QByteArray> bytes = readImageBytes(path);
    if (!bytes)
        return {};
    QImage decoded = makeThumbnail(*bytes);
    if (decoded.isNull())
        decoded = QImage::fromData(*bytes);
    if (decoded.isNull())
        return {};
    QMutexLocker lock(&m_mutex);
    m_images.insert(*key, new QImage(decoded));
    return decoded;
}

// Decodes straight to the bounded size, so a large picture is never held at full size: PNG
// row by row, JPEG through its scaled decoding; the orientation tag is applied after scaling.
QImage ImageThumbnailCache::makeThumbnail(const QByteArray& bytes)
{
    const QSize png = PngThumbnailDecoder::streamableSize(bytes);
    if (png.isValid() && boundedSize(png, maxPixelSize) != png)
        return PngThumbnailDecoder::decode(bytes, boundedSize(png, maxPixelSize));
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize stored = reader.size();
    if (stored.isValid())
        reader.setScaledSize(boundedSize(stored, maxPixelSize));
    QImage image = reader.read();
    if (image.isNull() || stored.isValid())
        return image;
    const QSize bounded = boundedSize(image.size(), maxPixelSize);
    return bounded == image.size() ? image : image.scaled(bounded, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}
