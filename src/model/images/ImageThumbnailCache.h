#pragma once

#include <QCache>
#include <QImage>
#include <QMutex>
#include <QString>

// Displayable images of the files that buttons, findings and quick actions point at, each at
// most 1600 pixels on its longer side, kept for their path and modification time. A changed
// file gets a new key, so its old image is simply no longer asked for.
// Safe to use from any thread; views call it on the main thread on every redraw.
class ImageThumbnailCache {
public:
    static constexpr int countLimit = 200;
    static constexpr int maxPixelSize = 1600;

    ImageThumbnailCache();

    // The program's one cache; made on first use.
    static ImageThumbnailCache& shared();

    // A null image for an empty path, a path that is no regular file (a folder, a pipe, a
    // device), a file larger than maximumImageFileBytes, a file whose attributes cannot be
    // read, or a file that is no image.
    QImage image(const QString& path);

    // "path|seconds since 1970" in the shortest text that reads back to the same number,
    // always with a fractional part; none when the file's attributes cannot be read.
    static std::optional<QString> cacheKey(const QString& path);

private:
    static QImage makeThumbnail(const QByteArray& bytes);

    QMutex m_mutex;
    QCache<QString, QImage> m_images;
};
