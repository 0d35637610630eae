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
    m_file = ::open(native.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (m_file < 0)
        return State::unavailable;
    int result;
    do
        result = ::flock(m_file, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    if (result == 0)
        return State::taken;
    return errno == EWOULDBLOCK ? State::heldElsewhere : State::unavailable;
}
