#pragma once

#include <QString>

// An advisory lock that only one process can hold at a time. It is held from a take until the
// object goes; the system lets it go with the process, however that ends.
class ExclusiveLock {
public:
    enum class State {
        taken,
        heldElsewhere,
        // No lock can be had here: there is no file to lock, or the file system has no locks
        // (some network file systems answer ENOLCK or EOPNOTSUPP).
        unavailable,
        // The lock could not be asked for, so whether another process holds it cannot be told.
        unknown,
    };

    ExclusiveLock() = default;
    ~ExclusiveLock();
    ExclusiveLock(const ExclusiveLock&) = delete;
    ExclusiveLock& operator=(const ExclusiveLock&) = delete;

    // A lock file, made when there is none; a file already there is left as it is. Anything at
    // the path that cannot be opened as a file, a link included, is no file to lock.
    State take(const QString& path);
    // The folder itself, which holds its place whatever is made, removed or replaced inside it.
    // A folder that cannot be opened is one whose lock cannot be asked for.
    State takeFolder(const QString& path);
    // The system's words for why the last take neither took the lock nor found it held.
    QString failure() const { return m_failure; }

private:
    State lock(int file);
    State failed(State state);

    int m_file = -1;
    QString m_failure;
};
