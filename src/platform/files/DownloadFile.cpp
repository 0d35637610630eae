#include "platform/files/DownloadFile.h"

#include "platform/files/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace {

// A folder holding this many files of one name is no place to add another.
constexpr int lastNumber = 9999;
// The partial file's name keeps the start of the final one, so that the user who sees it knows
// what it is, and stays short of the longest name a folder allows.
constexpr qsizetype partialNameStart = 64;

} // namespace

DownloadFile::DownloadFile(QString folder, QString name) : m_folder(std::move(folder)), m_name(std::move(name)) {}

DownloadFile::~DownloadFile()
{
    discard();
}

bool DownloadFile::open()
{
    if (!QDir().mkpath(m_folder))
        return fail();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString path = QDir(m_folder).filePath(QStringLiteral(".%1.%2.part")
                                                         .arg(m_name.left(partialNameStart))
                                                         .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
        // As any new file of the user's: its permissions are those the user's umask leaves.
        m_file = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_file >= 0) {
            m_partialPath = path;
            return true;
        }
        if (errno != EEXIST)
            return fail();
    }
    return fail();
}

bool DownloadFile::write(const QByteArray& data)
{
    const char* bytes = data.constData();
    qsizetype left = data.size();
    while (left > 0) {
        const ssize_t written = ::write(m_file, bytes, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return fail();
        }
        bytes += written;
        left -= written;
        m_size += written;
    }
    return true;
}

QString DownloadFile::keep()
{
    // The bytes reach the disk before the name does, so a power cut cannot leave a short file
    // under it.
    if (m_file < 0 || ::fdatasync(m_file) != 0 || ::close(std::exchange(m_file, -1)) != 0) {
        fail();
        return {};
    }
    for (int number = 0; number <= lastNumber; ++number) {
        const QString path = QDir(m_folder).filePath(numberedName(m_name, number));
        if (takeName(path)) {
            m_partialPath.clear();
            AtomicFile::syncFolderOf(path);
            return path;
        }
        if (errno != EEXIST) {
            fail();
            return {};
        }
    }
    fail();
    return {};
}

QString DownloadFile::numberedName(const QString& name, int number)
{
    if (number == 0)
        return name;
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const qsizetype end = dot > 0 ? dot : name.size();
    return name.left(end) + QStringLiteral(" (%1)").arg(number) + name.mid(end);
}

// Fails with EEXIST when the name is taken.
bool DownloadFile::takeName(const QString& path)
{
    const QByteArray from = QFile::encodeName(m_partialPath);
    const QByteArray to = QFile::encodeName(path);
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    // A file system that cannot rename without replacing still refuses a link to a taken name.
    if (errno != EINVAL || ::link(from.constData(), to.constData()) != 0)
        return false;
    ::unlink(from.constData());
    return true;
}

void DownloadFile::discard()
{
    if (m_file >= 0)
        ::close(std::exchange(m_file, -1));
    if (!m_partialPath.isEmpty())
        ::unlink(QFile::encodeName(std::exchange(m_partialPath, QString())).constData());
}

bool DownloadFile::fail()
{
    m_error = qt_error_string(errno);
    discard();
    return false;
}
