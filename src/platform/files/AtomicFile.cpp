#include "platform/files/AtomicFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <optional>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Why the call of `file` that just failed did. Qt keeps the system's reason for most failures,
// but not when the finished file cannot be given its name (on a full disk the folder has no room
// for the entry): it then has no reason and says "Unknown error", while errno still holds the one
// the system gave.
QString reasonFor(const QSaveFile& file, int error)
{
    const bool qtKnowsWhy = file.error() != QFileDevice::NoError && file.error() != QFileDevice::UnspecifiedError;
    return qtKnowsWhy || error == 0 ? file.errorString() : qt_error_string(error);
}

// Every byte written to `fd`; false, with errno set by the write the system refused, when it takes
// fewer. A full disk first takes what still fits and then refuses the rest, a short write that
// Qt's own writing reports without a reason.
bool writeAll(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return false;
        done += wrote;
    }
    return true;
}

// The temporary file is written and flushed to the disk before it takes the target's place, so
// a power cut right after cannot leave an empty file behind. The failure, in the system's words,
// of the first step that fails; none when all succeed.
std::optional<QString> writeAndCommit(QSaveFile& file, const QByteArray& bytes)
{
    if (!file.open(QIODevice::WriteOnly))
        return reasonFor(file, errno);
    if (!writeAll(file.handle(), bytes) || ::fdatasync(file.handle()) != 0)
        return qt_error_string(errno);
    errno = 0;
    if (!file.commit())
        return reasonFor(file, errno);
    return std::nullopt;
}

} // namespace

namespace AtomicFile {

bool write(const QString& path, const QByteArray& bytes, QString* error)
{
    QSaveFile file(path);
    if (const auto failure = writeAndCommit(file, bytes)) {
        if (error)
            *error = *failure;
        return false;
    }
    // The new file is in place and whole; a folder that cannot be synced only leaves the
    // rename less certain to survive a power cut, which is no reason to call the write failed.
    syncFolderOf(path);
    return true;
}

bool syncFolderOf(const QString& path)
{
    // QSaveFile replaces the file a link leads to, so that file's folder is the one that changed.
    QFileInfo info(path);
    for (int hops = 0; info.isSymLink() && hops < 40; ++hops)
        info.setFile(info.symLinkTarget());
    const QByteArray folder = QFile::encodeName(info.absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

} // namespace AtomicFile
