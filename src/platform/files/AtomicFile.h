#pragma once

#include <QByteArray>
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

// Removes what writes of `path` that were cut short (the process killed) left beside it: regular
// files whose names carry the mark this program alone gives its temporary files. Files of any
// other name stay, however much they look like a temporary file, and so does everything outside
// the folder of `path`, also where `path` is a link into another folder. Only for a file that no
// other process writes, and never while a write of it is under way, since that write's temporary
// file looks the same.
void removeUnfinishedWrites(const QString& path);

} // namespace AtomicFile
