#include "platform/files/AtomicFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <fcntl.h>
#include <unistd.h>

namespace AtomicFile {

bool write(const QString& path, const QByteArray& bytes, QString* error)
{
    QSaveFile file(path);
    // The data reaches the disk before the new file takes the old one's place, so a power
    // cut right after cannot leave an empty file behind.
    const bool written = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush()
                         && ::fdatasync(file.handle()) == 0 && file.commit();
    if (!written) {
        if (error)
            *error = file.errorString();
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
