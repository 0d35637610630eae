#include "platform/files/TemporarySaveFile.h"

#include <QRandomGenerator>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// No user names a file so, and the dot hides it from the file manager. The rest of the name is
// a unique part and the start of the target's name, so that a stray one says what it was for.
constexpr QByteArrayView mark = ".vantrel-unfinished-save.";
constexpr qsizetype uniqueLength = 8;
constexpr QByteArrayView uniqueCharacters = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr int attempts = 100;
// The room a folder entry leaves for the target's name beside the mark and the unique part.
constexpr qsizetype targetRoom = NAME_MAX - mark.size() - uniqueLength - 1;
// A cut falls where a character of UTF-8 begins, at most this many bytes before the end of the room.
constexpr qsizetype longestCharacterTail = 3;

// As much of the target's name as a folder entry still has room for, cut where a character of
// UTF-8 begins.
QByteArrayView targetPart(QByteArrayView targetName)
{
    qsizetype length = std::min(targetName.size(), targetRoom);
    while (length > 0 && length < targetName.size() && (uchar(targetName[length]) & 0xC0) == 0x80)
        --length;
    return targetName.first(length);
}

bool isUnique(QByteArrayView part)
{
    return std::all_of(part.begin(), part.end(), [](char c) { return uniqueCharacters.contains(c); });
}

// A link to the file that has none yet, for linkat to give it a name.
QByteArray unnamedFilePath(int file)
{
    return "/proc/self/fd/" + QByteArray::number(file);
}

// File systems that keep no permissions (FAT, exFAT) or do not let them be changed (FUSE mounts
// that do not implement it, or refuse it) answer so. The new file then keeps what it was made
// with, which is no reason to lose the save; any other failure of the call is one.
bool refusedByTheFileSystem(int error)
{
    static constexpr std::array refusals{ENOSYS, EPERM, EOPNOTSUPP, ENOTSUP};
    return std::find(refusals.begin(), refusals.end(), error) != refusals.end();
}

// What a temporary file's name carries of its target's name; none for a name without the mark
// and a unique part.
std::optional<QByteArrayView> targetPartOf(QByteArrayView name)
{
    if (name.size() < mark.size() + uniqueLength + 1 || !name.startsWith(mark))
        return std::nullopt;
    const QByteArrayView rest = name.sliced(mark.size());
    if (!isUnique(rest.first(uniqueLength)) || rest[uniqueLength] != '.')
        return std::nullopt;
    return rest.sliced(uniqueLength + 1);
}

} // namespace

TemporarySaveFile::TemporarySaveFile(int folder, QByteArray targetName)
    : m_folder(folder), m_targetName(std::move(targetName))
{
}

TemporarySaveFile::~TemporarySaveFile()
{
    if (m_file >= 0)
        ::close(m_file);
    if (!m_name.isEmpty())
        ::unlinkat(m_folder, m_name.constData(), 0);
}

bool TemporarySaveFile::create(std::optional<mode_t> modeOfReplaced)
{
    // The umask may only take permissions away, so no one may read the new file whom the
    // replaced one kept out.
    const mode_t mode = modeOfReplaced ? *modeOfReplaced & 0777 : 0666;
    if (!createUnnamed(mode) && !createNamed(mode))
        return false;
    return !modeOfReplaced || ::fchmod(m_file, mode) == 0 || refusedByTheFileSystem(errno);
}

bool TemporarySaveFile::writeAll(const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(m_file, bytes.constData() + done, size_t(bytes.size() - done));
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return false;
        done += wrote;
    }
    return ::fdatasync(m_file) == 0;
}

bool TemporarySaveFile::replaceTarget()
{
    if (m_name.isEmpty() && !takeName())
        return false;
    // Some file systems say only when the file is closed that its bytes could not be kept.
    if (::close(std::exchange(m_file, -1)) != 0)
        return false;
    if (::renameat(m_folder, m_name.constData(), m_folder, m_targetName.constData()) != 0)
        return false;
    m_name.clear();
    return true;
}

bool TemporarySaveFile::isNameFor(QByteArrayView name, QByteArrayView targetName)
{
    const std::optional<QByteArrayView> target = targetPartOf(name);
    return target && *target == targetPart(targetName);
}

bool TemporarySaveFile::isNameForOneEndingIn(QByteArrayView name, QByteArrayView ending)
{
    const std::optional<QByteArrayView> target = targetPartOf(name);
    return target && (target->endsWith(ending) || target->size() >= targetRoom - longestCharacterTail);
}

// Linux makes a file without a name in the folder when its file system can, and it can be named
// only through /proc.
bool TemporarySaveFile::createUnnamed(mode_t mode)
{
    static const bool namable = ::access("/proc/self/fd", F_OK) == 0;
    if (!namable)
        return false;
    m_file = ::openat(m_folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    return m_file >= 0;
}

bool TemporarySaveFile::createNamed(mode_t mode)
{
    for (int attempt = 0; attempt < attempts; ++attempt) {
        QByteArray name = freshName();
        m_file = ::openat(m_folder, name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (m_file >= 0) {
            m_name = std::move(name);
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

// A file cannot take the place of another without a name of its own: linkat never replaces.
bool TemporarySaveFile::takeName()
{
    for (int attempt = 0; attempt < attempts; ++attempt) {
        QByteArray name = freshName();
        if (::linkat(AT_FDCWD, unnamedFilePath(m_file).constData(), m_folder, name.constData(), AT_SYMLINK_FOLLOW) == 0) {
            m_name = std::move(name);
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

QByteArray TemporarySaveFile::freshName() const
{
    QByteArray unique(uniqueLength, Qt::Uninitialized);
    for (char& c : unique)
        c = uniqueCharacters[QRandomGenerator::global()->bounded(int(uniqueCharacters.size()))];
    return mark.toByteArray() + unique + '.' + targetPart(m_targetName).toByteArray();
}
