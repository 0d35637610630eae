#pragma once

#include <QString>

// An advisory lock on a file that only one process can hold at a time. It is held from take()
// until the object goes; the system lets it go with the process, however that ends.
class ExclusiveLock {
public:
    enum class State {
        taken,
        heldElsewhere,
        // No lock could be had here: the file cannot be made or opened, or the file system has no
        // locks (some network file systems answer ENOLCK or EOPNOTSUPP).
        unavailable,
    };

    ExclusiveLock() = default;
    ~ExclusiveLock();
    ExclusiveLock(const ExclusiveLock&) = delete;
    ExclusiveLock& operator=(const ExclusiveLock&) = delete;

    // Makes the file when there is none; a file already there is left as it is.
    State take(const QString& path);

private:
    int m_file = -1;
};
