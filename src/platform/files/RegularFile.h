#pragma once

#include <QByteArray>
#include <QString>

// Reads a file whole only when it is a regular file of bounded size. Whatever else stands at
// the path — a FIFO, a device such as /dev/zero, a folder, or a link to one of those — is
// refused without being read, so a read can neither wait for a writer nor fill the memory.
namespace RegularFile {

enum class Status {
    read,
    absent,
    notRegular,
    tooLarge,
    unreadable,
};

struct Contents {
    Status status = Status::absent;
    QByteArray bytes;
    // With unreadable: the system's error number, for saying why.
    int error = 0;
};

Contents read(const QString& path, qint64 maximumBytes);

} // namespace RegularFile
