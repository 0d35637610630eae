#include "platform/files/AtomicFile.h"

#include "platform/files/TemporarySaveFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <functional>
#include <optional>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The file a write of `path` replaces: a link is followed to the file it leads to, which is
// replaced in its own folder while the link stays.
QFileInfo replacedFile(const QString& path)
{
    QFileInfo info(path);
    for (int hops = 0; info.isSymLink() && hops < 40; ++hops)
        info.setFile(info.symLinkTarget());
    return info;
}

int openFolder(const QString& folder)
{
    return ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// The failure, in the system's words, of the first step that fails; none when all succeed. A file
// the user may not write is not replaced, as no other program's save would.
std::optional<QString> writeAndReplace(int folder, const QFileInfo& target, const QByteArray& bytes)
{
    const QByteArray path = QFile::encodeName(target.absoluteFilePath());
    struct stat replaced = {};
    const bool exists = ::stat(path.constData(), &replaced) == 0;
    if (exists && ::access(path.constData(), W_OK) != 0)
        return qt_error_string(errno);
    TemporarySaveFile file(folder, QFile::encodeName(target.fileName()));
    if (!file.create(exists ? std::optional<mode_t>(replaced.st_mode) : std::nullopt) || !file.writeAll(bytes)
        || !file.replaceTarget())
        return qt_error_string(errno);
    return std::nullopt;
}

bool isRegularFile(const QString& path)
{
    struct stat entry = {};
    return ::lstat(QFile::encodeName(path).constData(), &entry) == 0 && S_ISREG(entry.st_mode);
}

// The one rule of every clean-up: a regular file whose name the writer there gives its temporary
// files. A link or a folder of such a name is never the program's own.
void removeTemporaryFiles(const QDir& folder, const std::function<bool(QByteArrayView name)>& isTemporaryName)
{
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks)) {
        const QString entry = folder.filePath(name);
        if (isTemporaryName(QFile::encodeName(name)) && isRegularFile(entry))
            QFile::remove(entry);
    }
}

void removeTemporaryFilesOf(const QFileInfo& file)
{
    const QByteArray target = QFile::encodeName(file.fileName());
    removeTemporaryFiles(file.absoluteDir(),
                         [&target](QByteArrayView name) { return TemporarySaveFile::isNameFor(name, target); });
}

} // namespace

namespace AtomicFile {

bool write(const QString& path, const QByteArray& bytes, QString* error)
{
    const QFileInfo target = replacedFile(path);
    const int folder = openFolder(target.absolutePath());
    const std::optional<QString> failure =
        folder >= 0 ? writeAndReplace(folder, target, bytes) : std::optional(qt_error_string(errno));
    if (folder >= 0) {
        // The new file is in place and whole; a folder that cannot be synced only leaves the
        // rename less certain to survive a power cut, which is no reason to call the write failed.
        if (!failure)
            ::fsync(folder);
        ::close(folder);
    }
    if (failure && error)
        *error = *failure;
    return !failure;
}

bool syncFolderOf(const QString& path)
{
    const int fd = openFolder(replacedFile(path).absolutePath());
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

void removeUnfinishedWrites(const QString& path)
{
    const QFileInfo given(path);
    const QFileInfo replaced = replacedFile(path);
    removeTemporaryFilesOf(given);
    if (replaced.absoluteFilePath() != given.absoluteFilePath())
        removeTemporaryFilesOf(replaced);
}

void removeUnfinishedWritesOfFilesEndingIn(const QString& folder, QByteArrayView ending)
{
    removeTemporaryFiles(QDir(folder),
                         [ending](QByteArrayView name) { return TemporarySaveFile::isNameForOneEndingIn(name, ending); });
}

} // namespace AtomicFile
