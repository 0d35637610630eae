#pragma once

#include <QByteArray>
#include <QString>

// Files the user owns are replaced whole or not at all: the bytes go to a temporary file
// beside the target, are flushed to the disk and then take the target's place. A failed write
// leaves the old file as it was.
namespace AtomicFile {

bool write(const QString& path, const QByteArray& bytes, QString* error = nullptr);

} // namespace AtomicFile
