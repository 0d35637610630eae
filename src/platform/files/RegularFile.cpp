#include "platform/files/RegularFile.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace RegularFile {

namespace {

Status statusOf(const struct stat& info, qint64 maximumBytes)
{
    if (!S_ISREG(info.st_mode))
        return Status::notRegular;
    if (info.st_size > maximumBytes)
        return Status::tooLarge;
    return Status::read;
}

// Reads to the end, but never more than one byte past the limit, so a file that grows while
// it is read is still caught.
Contents readOpen(int fd, qint64 maximumBytes)
{
    QByteArray bytes;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return {Status::unreadable, {}, errno};
        if (got == 0)
            return {Status::read, bytes};
        if (bytes.size() + got > maximumBytes)
            return {Status::tooLarge, {}};
        bytes.append(buffer, got);
    }
}

} // namespace

Contents read(const QString& path, qint64 maximumBytes)
{
    const QByteArray native = QFile::encodeName(path);
    // Looked at before it is opened: opening a device or a FIFO can itself wait or act.
    struct stat before = {};
    if (::stat(native.constData(), &before) != 0)
        return {errno == ENOENT || errno == ENOTDIR ? Status::absent : Status::unreadable, {}, errno};
    if (const Status status = statusOf(before, maximumBytes); status != Status::read)
        return {status, {}};

    // Non-blocking, in case something else took the file's place in the meantime.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return {Status::unreadable, {}, errno};
    struct stat opened = {};
    Contents contents{Status::unreadable, {}};
    if (::fstat(fd, &opened) == 0) {
        contents.status = statusOf(opened, maximumBytes);
        if (contents.status == Status::read)
            contents = readOpen(fd, maximumBytes);
    }
    ::close(fd);
    return contents;
}

} // namespace RegularFile
