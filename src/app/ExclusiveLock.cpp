#include "app/ExclusiveLock.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

ExclusiveLock::~ExclusiveLock()
{
    if (m_file >= 0)
        ::close(m_file);
}

ExclusiveLock::State ExclusiveLock::take(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    // Not inherited by the programs this one starts, which would otherwise keep it after we end.
    // A FIFO at the path opens at once instead of waiting for a writer.
    const int file = ::open(native.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (file < 0)
        return failed(State::unavailable);
    return lock(file);
}

// Links to the folder are followed: a folder that lives elsewhere is locked where it lives, the
// same folder whatever path leads to it.
ExclusiveLock::State ExclusiveLock::takeFolder(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    const int folder = ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return failed(State::unknown);
    return lock(folder);
}

// flock, not a POSIX record lock: the lock belongs to this descriptor alone, so another
// descriptor of the same file opened and closed elsewhere in the program never lets it go.
ExclusiveLock::State ExclusiveLock::lock(int file)
{
    m_file = file;
    int result;
    do
        result = ::flock(m_file, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    if (result == 0)
        return State::taken;
    if (errno == EWOULDBLOCK)
        return State::heldElsewhere;
    return failed(errno == ENOLCK || errno == EOPNOTSUPP ? State::unavailable : State::unknown);
}

ExclusiveLock::State ExclusiveLock::failed(State state)
{
    m_failure = qt_error_string(errno);
    return state;
}
