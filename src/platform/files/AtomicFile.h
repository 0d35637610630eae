#pragma once

#include <QByteArray>
#include <QString>

// Files the user owns are replaced whole or not at all: the bytes go to a temporary file
// beside the target, are flushed to the disk and then take the target's place, and the folder
// is synced so that the new name survives a power cut too. A failed write leaves the old file
// as it was.
namespace AtomicFile {

// On failure `error` is the system's reason for the call that failed, such as "No space left
// on device".
bool write(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// Flushes the folder holding `path` to the disk, with the names it lists; false when it cannot.
bool syncFolderOf(const QString& path);

} // namespace AtomicFile
