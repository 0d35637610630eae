#pragma once

#include <QByteArray>
#include <QImage>

// Decodes a PNG file's bytes row by row straight into a reduced image, averaging each block of
// source pixels, so a picture whose bitmap is far larger than memory allows is never held
// whole. Qt's own PNG reader decodes the full bitmap first even when asked for a smaller size.
class PngThumbnailDecoder {
public:
    // The image scaled down to `size` (never up); a null image when the bytes are not a readable
    // PNG or one that is interlaced (its rows only come complete after every pass).
    static QImage decode(const QByteArray& png, const QSize& size);
    // The stored size of a non-interlaced PNG; an invalid size for anything else.
    static QSize streamableSize(const QByteArray& png);
};
