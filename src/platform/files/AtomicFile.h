#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Files the user owns are replaced whole or not at all: the bytes go to a temporary file
// beside the target, are flushed to the disk and then take the target's place, and the folder
// is synced so that the new name survives a power cut too. A failed write leaves the old file
// as it was. Through a link, the file the link leads to is replaced in its own folder.
namespace AtomicFile {

// On failure `error` is the system's reason for the call that failed, such as "No space left
// on device".
bool write(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// Flushes the folder holding `path` to the disk, with the names it lists; false when it cannot.
bool syncFolderOf(const QString& path);

// Removes what writes of `path` that were cut short (the process killed) left: regular files whose
// names carry the mark this program alone gives its temporary files, and the name of the file they
// were for. They lie beside the file a write replaces, which for a link is the file it leads to,
// and beside the link itself from writes made before it was. Files of any other name stay, however
// much they look like a temporary file. Only for a file that no other process writes, and never
// while a write of it is under way, since that write's temporary file looks the same.
void removeUnfinishedWrites(const QString& path);

// The same for the files in `folder` whose names end with `ending`, in a folder whose files of
// that ending the program names itself.
void removeUnfinishedWritesOfFilesEndingIn(const QString& folder, QByteArrayView ending);

} // namespace AtomicFile
