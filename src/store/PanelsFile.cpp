#include "store/PanelsFile.h"

#include "model/document/PanelListCodec.h"
#include "platform/paths/AppPaths.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace PanelsFile {

namespace {

Bytes unreadable(const QString& reason)
{
    Bytes result;
    result.kind = Bytes::Kind::unreadable;
    result.error = reason;
    return result;
}

OpenFile refused(const QString& reason)
{
    OpenFile result;
    result.kind = Bytes::Kind::unreadable;
    result.error = reason;
    return result;
}

Stamp stampOf(const struct stat& file)
{
    return {quint64(file.st_dev), quint64(file.st_ino), qint64(file.st_size),
            qint64(file.st_mtim.tv_sec) * 1'000'000'000 + file.st_mtim.tv_nsec};
}

const QString tooLarge = QStringLiteral("it is larger than %1 MB").arg(maximumSize / (1024 * 1024));

// Reads from the start until the end, or until more than maximumSize bytes have come (a file that grows
// while it is read).
Bytes readOpenFile(int fd, qint64 expectedSize)
{
    QByteArray bytes;
    bytes.resize(qsizetype(std::min(expectedSize, maximumSize) + 1));
    qint64 total = 0;
    for (;;) {
        if (total == bytes.size()) {
            if (total > maximumSize)
                return unreadable(tooLarge);
            bytes.resize(qsizetype(std::min<qint64>(total * 2, maximumSize + 1)));
        }
        const ssize_t got = ::pread(fd, bytes.data() + total, size_t(bytes.size() - total), off_t(total));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return unreadable(qt_error_string(errno));
        if (got == 0)
            break;
        total += got;
    }
    bytes.truncate(qsizetype(total));
    Bytes result;
    result.kind = Bytes::Kind::read;
    result.bytes = std::move(bytes);
    return result;
}

} // namespace

QString location()
{
    const QString folder = AppPaths::vantrelDirectoryOrHome();
    QDir().mkpath(folder);
    return QDir(folder).filePath(QStringLiteral("panels.json"));
}

OpenFile open(const QString& path)
{
    OpenFile result;
    const QByteArray native = QFile::encodeName(path);
    struct stat entry = {};
    if (::lstat(native.constData(), &entry) != 0) {
        if (errno != ENOENT)
            result = refused(qt_error_string(errno));
        return result;
    }
    // Non-blocking, so that opening a pipe without a writer returns at once.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return refused(errno == ENOENT ? QStringLiteral("it is a link to a file that does not exist")
                                       : qt_error_string(errno));
    }
    const std::shared_ptr<const int> descriptor(new int(fd), [](const int* held) {
        ::close(*held);
        delete held;
    });
    struct stat file = {};
    if (::fstat(fd, &file) != 0)
        result = refused(qt_error_string(errno));
    else if (S_ISDIR(file.st_mode))
        result = refused(QStringLiteral("it is a folder"));
    else if (!S_ISREG(file.st_mode))
        result = refused(QStringLiteral("it is not an ordinary file (a pipe, a socket or a device)"));
    else if (file.st_size > maximumSize)
        result = refused(tooLarge);
    else {
        result.kind = Bytes::Kind::read;
        result.descriptor = descriptor;
    }
    result.stamp = stampOf(file);
    return result;
}

Bytes readBytes(const OpenFile& file)
{
    if (file.kind != Bytes::Kind::read) {
        Bytes result;
        result.kind = file.kind;
        result.error = file.error;
        result.stamp = file.stamp;
        return result;
    }
    Bytes result = readOpenFile(*file.descriptor, file.stamp.size);
    result.stamp = file.stamp;
    return result;
}

Bytes readBytes(const QString& path)
{
    return readBytes(open(path));
}

std::optional<Stamp> stamp(const QString& path)
{
    struct stat file = {};
    if (::stat(QFile::encodeName(path).constData(), &file) != 0)
        return std::nullopt;
    return stampOf(file);
}

ReadResult read(const QString& path)
{
    ReadResult result;
    Bytes file = readBytes(path);
    switch (file.kind) {
    case Bytes::Kind::missing:
        return result;
    case Bytes::Kind::unreadable:
        result.kind = ReadResult::Kind::unreadable;
        result.error = file.error;
        return result;
    case Bytes::Kind::read:
        break;
    }
    JsonResult<QList<PanelDefinition>> decoded = PanelListCodec::decode(file.bytes);
    if (!decoded.ok()) {
        result.kind = ReadResult::Kind::undecodable;
        result.error = decoded.error().description();
        result.bytes = std::move(file.bytes);
        return result;
    }
    result.kind = ReadResult::Kind::panels;
    result.panels = std::move(decoded).value();
    result.stamp = file.stamp;
    return result;
}

std::optional<QByteArray> encode(const QList<PanelDefinition>& panels, QString* error)
{
    JsonWriter::Style style;
    style.escapeSlashes = true;
    const JsonResult<QByteArray> bytes = PanelListCodec::encode(panels, style);
    if (!bytes.ok()) {
        if (error)
            *error = bytes.error().description();
        return std::nullopt;
    }
    return bytes.value();
}

} // namespace PanelsFile
