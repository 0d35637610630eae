#include "model/images/PngThumbnailDecoder.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <vector>

namespace {

// Everything the decoding outlives: it is owned by the caller's frame, so a libpng error that
// jumps back into readRows() never skips a destructor.
struct Decoding {
    const QByteArray* bytes = nullptr;
    qsizetype offset = 0;
    png_structp png = nullptr;
    png_infop info = nullptr;
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    bool interlaced = false;
    QImage target;
    std::vector<png_byte> row;
    int channels = 4;
    std::vector<quint64> sums;   // premultiplied red, green, blue and alpha per target pixel
    std::vector<int> column;     // target column of each source column
    std::vector<quint32> widths; // source columns per target column
    quint32 rowsInBand = 0;      // source rows summed into the current target row

    ~Decoding() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

// Hands libpng the next `length` bytes; a PNG that ends early is an error it jumps out of.
bool take(Decoding& d, png_bytep out, size_t length)
{
    if (length > size_t(d.bytes->size() - d.offset))
        return false;
    std::memcpy(out, d.bytes->constData() + d.offset, length);
    d.offset += qsizetype(length);
    return true;
}

void readData(png_structp png, png_bytep out, size_t length)
{
    if (!take(*static_cast<Decoding*>(png_get_io_ptr(png)), out, length))
        png_error(png, "truncated file");
}

void ignoreWarning(png_structp, png_const_charp) {}

void failWithJump(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

bool openHeader(Decoding& d, const QByteArray& png)
{
    d.bytes = &png;
    png_byte signature[8];
    if (!take(d, signature, 8) || png_sig_cmp(signature, 0, 8) != 0)
        return false;
    d.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, failWithJump, ignoreWarning);
    d.info = d.png ? png_create_info_struct(d.png) : nullptr;
    if (!d.info)
        return false;
    png_set_read_fn(d.png, &d, readData);
    png_set_sig_bytes(d.png, 8);
    if (setjmp(png_jmpbuf(d.png)))
        return false;
    png_read_info(d.png, d.info);
    d.width = png_get_image_width(d.png, d.info);
    d.height = png_get_image_height(d.png, d.info);
    d.interlaced = png_get_interlace_type(d.png, d.info) != PNG_INTERLACE_NONE;
    return true;
}

// Every colour type becomes 8-bit grey, grey and alpha, RGB or RGBA.
void requestEightBits(Decoding& d)
{
    png_set_expand(d.png);
    png_set_strip_16(d.png);
    png_read_update_info(d.png, d.info);
    d.channels = png_get_channels(d.png, d.info);
    d.row.resize(size_t(d.width) * size_t(d.channels));
}

void flushRow(Decoding& d, int targetRow)
{
    auto* line = reinterpret_cast<QRgb*>(d.target.scanLine(targetRow));
    for (int x = 0; x < d.target.width(); ++x) {
        const quint64 n = std::max<quint64>(quint64(d.widths[x]) * d.rowsInBand, 1);
        const quint64* sum = &d.sums[size_t(x) * 4];
        line[x] = qRgba(int(sum[0] / (n * 255)), int(sum[1] / (n * 255)), int(sum[2] / (n * 255)), int(sum[3] / n));
    }
    std::fill(d.sums.begin(), d.sums.end(), 0);
    d.rowsInBand = 0;
}

template <int channels>
void accumulate(Decoding& d)
{
    const png_byte* pixel = d.row.data();
    for (png_uint_32 x = 0; x < d.width; ++x, pixel += channels) {
        quint64* sum = &d.sums[size_t(d.column[x]) * 4];
        const quint64 alpha = channels == 2 ? pixel[1] : channels == 4 ? pixel[3] : 255;
        const quint64 red = pixel[0];
        sum[0] += red * alpha;
        sum[1] += (channels >= 3 ? pixel[1] : red) * alpha;
        sum[2] += (channels >= 3 ? pixel[2] : red) * alpha;
        sum[3] += alpha;
    }
    ++d.rowsInBand;
}

void accumulateRow(Decoding& d)
{
    switch (d.channels) {
    case 1: accumulate<1>(d); break;
    case 2: accumulate<2>(d); break;
    case 3: accumulate<3>(d); break;
    default: accumulate<4>(d); break;
    }
}

// Only plain data lives in this frame, so libpng may jump out of any call below back to here.
bool readRows(Decoding& d)
{
    if (setjmp(png_jmpbuf(d.png)))
        return false;
    requestEightBits(d);
    int current = 0;
    for (png_uint_32 y = 0; y < d.height; ++y) {
        png_read_row(d.png, d.row.data(), nullptr);
        const int targetRow = int(quint64(y) * quint64(d.target.height()) / d.height);
        if (targetRow != current) {
            flushRow(d, current);
            current = targetRow;
        }
        accumulateRow(d);
    }
    flushRow(d, current);
    return true;
}

} // namespace

QSize PngThumbnailDecoder::streamableSize(const QByteArray& png)
{
    Decoding d;
    if (!openHeader(d, png) || d.interlaced || d.width > INT_MAX || d.height > INT_MAX)
        return {};
    return QSize(int(d.width), int(d.height));
}

QImage PngThumbnailDecoder::decode(const QByteArray& png, const QSize& size)
{
    Decoding d;
    if (size.isEmpty() || !openHeader(d, png) || d.interlaced || png_uint_32(size.width()) > d.width
        || png_uint_32(size.height()) > d.height)
        return {};
    d.target = QImage(size, QImage::Format_ARGB32_Premultiplied);
    if (d.target.isNull())
        return {};
    d.sums.assign(size_t(size.width()) * 4, 0);
    d.widths.assign(size_t(size.width()), 0);
    d.column.resize(d.width);
    for (png_uint_32 x = 0; x < d.width; ++x) {
        d.column[x] = int(quint64(x) * quint64(size.width()) / d.width);
        ++d.widths[d.column[x]];
    }
    if (!readRows(d))
        return {};
    return d.target;
}
