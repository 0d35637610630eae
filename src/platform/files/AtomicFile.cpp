#include "platform/files/AtomicFile.h"

#include <QSaveFile>

#include <unistd.h>

namespace AtomicFile {

bool write(const QString& path, const QByteArray& bytes, QString* error)
{
    QSaveFile file(path);
    // The data reaches the disk before the new file takes the old one's place, so a power
    // cut right after cannot leave an empty file behind.
    const bool written = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush()
                         && ::fdatasync(file.handle()) == 0 && file.commit();
    if (!written && error)
        *error = file.errorString();
    return written;
}

} // namespace AtomicFile
