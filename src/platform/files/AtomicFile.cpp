#include "platform/files/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <fcntl.h>
#include <sys/stat.h>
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

// The file a write of `path` replaces: QSaveFile follows links to the file they lead to.
QFileInfo replacedFile(const QString& path)
{
    QFileInfo info(path);
    for (int hops = 0; info.isSymLink() && hops < 40; ++hops)
        info.setFile(info.symLinkTarget());
    return info;
}

bool isUnfinishedWriteOf(const QString& name, const QString& target)
{
    constexpr qsizetype uniquePart = 6;
    if (name.size() != target.size() + 1 + uniquePart || !name.startsWith(target + QLatin1Char('.')))
        return false;
    const QStringView unique = QStringView(name).last(uniquePart);
    return std::all_of(unique.begin(), unique.end(), [](QChar c) {
        return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
    });
}

bool isRegularFile(const QString& path)
{
    struct stat entry = {};
    return ::lstat(QFile::encodeName(path).constData(), &entry) == 0 && S_ISREG(entry.st_mode);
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
    const QByteArray folder = QFile::encodeName(replacedFile(path).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

void removeUnfinishedWrites(const QString& path)
{
    const QFileInfo target = replacedFile(path);
    const QDir folder = target.absoluteDir();
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks)) {
        const QString entry = folder.filePath(name);
        if (isUnfinishedWriteOf(name, target.fileName()) && isRegularFile(entry))
            QFile::remove(entry);
    }
}

} // namespace AtomicFile
