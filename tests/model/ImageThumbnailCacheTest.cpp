/*
 * Checks the cache that turns picture files into thumbnails for display. A path is first judged as
 * a file: it must exist, be a regular file and stay under a size limit. Then it is decoded,
 * reduced to fit a square of 1600 pixels and turned upright. The result is kept under a key made
 * of path and modification time, so the tests set file times explicitly to control when a new
 * decode is due. One test writes its picture row by row with libpng, because it is about the
 * memory used for large images.
 */
#include "model/images/ImageThumbnailCache.h"

#include "model/images/ImageFile.h"

#include "QtPrinting.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>

#include <png.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

class ImageThumbnailCacheTest : public ::testing::Test {
protected:
    // Writing to a name already in use replaces that file, which one test relies on to change a
    // picture in place. The transformation goes into the file as orientation data, so the stored
    // size stays the one passed in.
    QString write(const QString& name, const QSize& size, const char* format = "png",
                  QImageIOHandler::Transformations transformation = QImageIOHandler::TransformationNone)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        const QString path = folder.filePath(name);
        QImageWriter writer(path, format);
        writer.setTransformation(transformation);
        EXPECT_TRUE(writer.write(image)) << writer.errorString().toStdString();
        return path;
    }

    // Opened for reading and writing because that keeps the contents, where write-only would empty
    // the file. The time can be set only while the file is open.
    static void touch(const QString& path, const QDateTime& time)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
    }

    // Folder and cache are new for each test, so nothing decoded earlier can answer a later
    // lookup.
    QTemporaryDir folder;
    ImageThumbnailCache cache;
};

// A black-and-white PNG of side × side pixels in alternating columns, written row by row.
bool writeHugePng(const QString& path, png_uint_32 side)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // The QFile travels through libpng as a plain pointer and is cast back in the callback, so it
    // must outlive the write structure.
    png_set_write_fn(
        png, &file,
        [](png_structp p, png_bytep data, size_t length) {
            static_cast<QFile*>(png_get_io_ptr(p))->write(reinterpret_cast<const char*>(data), qint64(length));
        },
        nullptr);
    // The lowest real compression level keeps the writing of 20000 rows quick.
    png_set_compression_level(png, 1);
    png_set_IHDR(png, info, side, side, 1, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // At eight pixels a byte, a side of 20000 needs 2500 bytes, and adding 7 rounds a partial byte
    // up. The bits of 0xAA alternate, which makes the columns. The same row is written each time,
    // so this function never holds the whole picture either.
    const std::vector<png_byte> row((side + 7) / 8, 0xAA);
    for (png_uint_32 y = 0; y < side; ++y)
        png_write_row(png, row.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

TEST_F(ImageThumbnailCacheTest, NoImageForAnEmptyPathAMissingFileOrAFileThatIsNoImage)
{
    QFile text(folder.filePath("notes.png"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("Left knee: effusion");
    text.close();
    // Half of a real PNG still has a valid header, so a check of the file's start would accept it.
    // The cut shows only during decoding, and the half picture must not be returned.
    QFile truncated(folder.filePath("cut.png"));
    const QString whole = write("whole.png", QSize(300, 200));
    ASSERT_TRUE(QFile::copy(whole, truncated.fileName()));
    ASSERT_TRUE(truncated.resize(QFileInfo(whole).size() / 2));

    // The folder itself is among the paths: it exists, but it is not a file.
    for (const QString& path : {QString(), folder.filePath("missing.png"), text.fileName(), folder.path(),
                                truncated.fileName()}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_TRUE(cache.image(path).isNull());
    }
}

TEST_F(ImageThumbnailCacheTest, PathsThatAreNoRegularFileGiveNoImageWithoutBlocking)
{
    // Opening a named pipe for reading waits for a writer: a panel pointing at one must not
    // freeze on its first redraw.
    const QString pipe = folder.filePath("pipe.png");
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    EXPECT_TRUE(cache.image(pipe).isNull());
    EXPECT_TRUE(cache.image("/dev/zero").isNull());
    // The check for a regular file has to follow the link and judge its target.
    const QString link = folder.filePath("link.png");
    ASSERT_TRUE(QFile::link(write("target.png", QSize(4, 4)), link));
    EXPECT_FALSE(cache.image(link).isNull()) << "a link to a picture still shows it";
}

TEST_F(ImageThumbnailCacheTest, AFileBeyondTheSizeLimitIsNotReadEvenWhenItStartsAsAPicture)
{
    const QString path = write("padded.png", QSize(40, 30));
    // A throwaway cache proves that the picture is readable before it is padded. Asking the
    // fixture's cache would leave a thumbnail in it and blur the result below.
    ASSERT_FALSE(ImageThumbnailCache().image(path).isNull());
    QFile padded(path);
    // Sparse: the size is there without the disk space.
    ASSERT_TRUE(padded.resize(maximumImageFileBytes + 1));
    EXPECT_TRUE(cache.image(path).isNull());
}

TEST_F(ImageThumbnailCacheTest, TheKeyIsThePathAndTheShortestModificationSecondsWithAFraction)
{
    const QString path = write("knee.png", QSize(10, 10));
    // The time is in milliseconds and the key in seconds. A whole second still gets ".0", and 250
    // ms becomes ".25" without trailing zeros. A missing file has no time and therefore no key.
    touch(path, QDateTime::fromMSecsSinceEpoch(1767225600000, Qt::UTC));
    EXPECT_EQ(ImageThumbnailCache::cacheKey(path), path + "|1767225600.0");
    touch(path, QDateTime::fromMSecsSinceEpoch(1767225600250, Qt::UTC));
    EXPECT_EQ(ImageThumbnailCache::cacheKey(path), path + "|1767225600.25");
    EXPECT_FALSE(ImageThumbnailCache::cacheKey(folder.filePath("missing.png")));
}

TEST_F(ImageThumbnailCacheTest, AnUnchangedFileIsDecodedOnceAndAChangedFileAgain)
{
    const QString path = write("knee.png", QSize(120, 80));
    touch(path, QDateTime::fromMSecsSinceEpoch(1767225600000, Qt::UTC));
    const QImage first = cache.image(path);
    ASSERT_FALSE(first.isNull());
    // QImage gives copies of one image the same cache key and a newly decoded image another, so
    // equal keys show that no second decode took place.
    EXPECT_EQ(cache.image(path).cacheKey(), first.cacheKey());

    write("knee.png", QSize(60, 40));
    // One second later is enough to give the same path a new key; the new size then proves that
    // the new contents were read.
    touch(path, QDateTime::fromMSecsSinceEpoch(1767225601000, Qt::UTC));
    const QImage changed = cache.image(path);
    EXPECT_NE(changed.cacheKey(), first.cacheKey());
    EXPECT_EQ(changed.size(), QSize(60, 40));
}

TEST_F(ImageThumbnailCacheTest, ThumbnailsFitSixteenHundredPixelsUprightAndAreNeverEnlarged)
{
    struct Case {
        const char* name;
        QSize stored;
        const char* format;
        QImageIOHandler::Transformations orientation;
        QSize expected;
    };
    // The longer side decides: 2000 × 4000 is divided by 2.5 to give 800 × 1600. The rotated photo
    // is halved and its sides change places. The small picture already fits and keeps its size.
    const Case cases[] = {
        {"photo.jpg", {3200, 2400}, "jpg", QImageIOHandler::TransformationNone, {1600, 1200}},
        {"rotated.jpg", {3200, 2400}, "jpg", QImageIOHandler::TransformationRotate90, {1200, 1600}},
        {"scan.png", {2000, 4000}, "png", QImageIOHandler::TransformationNone, {800, 1600}},
        {"small.png", {800, 600}, "png", QImageIOHandler::TransformationNone, {800, 600}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = write(c.name, c.stored, c.format, c.orientation);
        EXPECT_EQ(cache.image(path).size(), c.expected);
        // A ratio of 1 means that the size in pixels is also the size at which the image is drawn.
        EXPECT_EQ(cache.image(path).devicePixelRatio(), 1.0);
    }
}

// The image readers may hold 16 MB at once here, less than a third of the picture's bitmap even
// at one bit a pixel: a thumbnail can only come from decoding row by row.
TEST_F(ImageThumbnailCacheTest, AHugePngIsReducedWithoutHoldingItsFullBitmap)
{
    const QString path = folder.filePath("huge.png");
    ASSERT_TRUE(writeHugePng(path, 20000));
    // The limit applies to all image readers of the process, so the old value is kept.
    const int limit = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(16);
    const QImage image = cache.image(path);
    // Restored before the first check that can leave the test, or a failure would pass the low
    // limit on to later tests.
    QImageReader::setAllocationLimit(limit);
    ASSERT_EQ(image.size(), QSize(1600, 1600));
    // Each thumbnail pixel averages its block: black and white columns give mid grey overall.
    double total = 0;
    // Rows 0, 100 and so on up to 1500 are sampled, 16 in all, which gives the divisor below. One
    // thumbnail pixel covers 12.5 source columns, so a single pixel may lean to black or white;
    // only the average is checked.
    for (int y = 0; y < image.height(); y += 100) {
        for (int x = 0; x < image.width(); ++x)
            total += qGray(image.pixel(x, y));
    }
    EXPECT_NEAR(total / (16 * 1600), 127.5, 1.0);
}

TEST_F(ImageThumbnailCacheTest, AReducedPngKeepsItsColoursAndTransparency)
{
    QImage image(3200, 1600, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // The painter is a temporary and is gone at the end of this statement, so painting is finished
    // before the image is saved.
    QPainter(&image).fillRect(0, 0, 1600, 1600, QColor(200, 30, 40));
    const QString path = folder.filePath("half.png");
    ASSERT_TRUE(image.save(path));
    const QImage thumbnail = cache.image(path).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(thumbnail.size(), QSize(1600, 800));
    // The picture is halved, so the colour edge at column 1600 falls exactly between thumbnail
    // columns 799 and 800 and no block mixes the two sides. qRgb has full alpha, so these
    // comparisons also require the red half to stay opaque.
    EXPECT_EQ(thumbnail.pixel(10, 400), qRgb(200, 30, 40));
    EXPECT_EQ(thumbnail.pixel(799, 0), qRgb(200, 30, 40));
    EXPECT_EQ(qAlpha(thumbnail.pixel(800, 0)), 0);
    EXPECT_EQ(qAlpha(thumbnail.pixel(1590, 799)), 0);
}
