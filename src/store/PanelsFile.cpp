#include "store/PanelsFile.h"

#include "model/document/JsonArrayElements.h"
#include "model/document/PanelListCodec.h"
#include "platform/files/AtomicFile.h"
#include "platform/paths/AppPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>

namespace PanelsFile {

namespace {

Bytes unreadable(const QString& reason)
{
    Bytes result;
    result.kind = Bytes::Kind::unreadable;
    result.error = reason;
    return result;
}

OpenFile refused(const QString& reason)
{
    OpenFile result;
    result.kind = Bytes::Kind::unreadable;
    result.error = reason;
    return result;
}

Stamp stampOf(const struct stat& file)
{
    return {quint64(file.st_dev), quint64(file.st_ino), qint64(file.st_size),
            qint64(file.st_mtim.tv_sec) * 1'000'000'000 + file.st_mtim.tv_nsec};
}

const QString tooLarge = QStringLiteral("it is larger than %1 MB").arg(maximumSize / (1024 * 1024));

// Reads up to `size` bytes from `offset` on into `into`, fewer only at the end of the file: the
// number read, or -1 with errno set.
qint64 readAt(int fd, char* into, qint64 size, qint64 offset)
{
    qint64 total = 0;
    while (total < size) {
        const ssize_t got = ::pread(fd, into + total, size_t(size - total), off_t(offset + total));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return -1;
        if (got == 0)
            break;
        total += got;
    }
    return total;
}

// Reads from the start until the end, or until more than maximumSize bytes have come (a file that grows
// while it is read).
Bytes readOpenFile(int fd, qint64 expectedSize)
{
    // Made at its size rather than grown to it, which would reserve room for up to twice as much.
    QByteArray bytes(qsizetype(std::min(expectedSize, maximumSize) + 1), Qt::Uninitialized);
    qint64 total = 0;
    for (;;) {
        if (total == bytes.size()) {
            if (total > maximumSize)
                return unreadable(tooLarge);
            bytes.resize(qsizetype(std::min<qint64>(total * 2, maximumSize + 1)));
        }
        const qint64 wanted = bytes.size() - total;
        const qint64 got = readAt(fd, bytes.data() + total, wanted, total);
        if (got < 0)
            return unreadable(qt_error_string(errno));
        total += got;
        if (got < wanted)
            break;
    }
    bytes.truncate(qsizetype(total));
    Bytes result;
    result.kind = Bytes::Kind::read;
    result.bytes = std::move(bytes);
    return result;
}

// Nothing has written into the opened file since it was opened.
bool isUnchanged(const OpenFile& file)
{
    struct stat now = {};
    return ::fstat(*file.descriptor, &now) == 0 && stampOf(now) == file.stamp;
}

struct Unmap {
    size_t size;
    void operator()(void* memory) const { ::munmap(memory, size); }
};

// Files up to this size keep their bytes while their panels are decoded; larger ones give back
// the memory of each batch of bytes once its panels are decoded, so that their bytes and their
// panels together never take much more than the panels alone, and no byte is read twice.
constexpr qint64 decodedInMemoryUpTo = 32LL * 1024 * 1024;
// Most of what a read of a few megabytes costs is the fresh pages it fills, so a few threads
// share a large one.
constexpr qint64 bytesPerReadingThread = 2LL * 1024 * 1024;
constexpr int readingThreads = 4;

// The whole file, `size` bytes as it was opened, into `into`; false when it holds fewer bytes or
// more. The file is read in a few parts at once when it is large.
bool readWhole(int fd, char* into, qint64 size)
{
    const int parts = int(std::clamp<qint64>(size / bytesPerReadingThread, 1, readingThreads));
    std::vector<char> whole(size_t(parts), 0);
    const auto readPart = [&](int part) {
        const qint64 begin = size * part / parts;
        const qint64 end = size * (part + 1) / parts;
        whole[size_t(part)] = readAt(fd, into + begin, end - begin, begin) == end - begin;
    };
    std::vector<std::thread> helpers;
    for (int part = 1; part < parts; ++part) {
        // Where no thread can be had, as under a tight process limit, this one reads the part.
        try {
            helpers.emplace_back(readPart, part);
        } catch (const std::system_error&) {
            readPart(part);
        }
    }
    readPart(0);
    for (std::thread& helper : helpers)
        helper.join();
    char beyond = 0;
    // Nothing after the size it was opened at: it has not grown.
    return std::all_of(whole.begin(), whole.end(), [](char read) { return read != 0; }) &&
           readAt(fd, &beyond, 1, size) == 0;
}

// The bytes of an opened file, read into memory mapped for them alone and given back when the
// object goes: let go of on the heap, so large a block would raise the allocator's thresholds,
// and the threads that decode next would each keep megabytes they have freed.
class MappedBytes {
public:
    // None when the file is empty, cannot be read, or is not the size it was opened at.
    static std::optional<MappedBytes> read(const OpenFile& file)
    {
        const qint64 size = file.stamp.size;
        if (size == 0)
            return std::nullopt;
        void* memory = ::mmap(nullptr, size_t(size), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (memory == MAP_FAILED)
            return std::nullopt;
        // In large pages where the system offers them: a fresh page costs the read far more
        // than copying into it, and a large one replaces hundreds of small ones.
        ::madvise(memory, size_t(size), MADV_HUGEPAGE);
        MappedBytes bytes(memory, size);
        if (!readWhole(*file.descriptor, static_cast<char*>(memory), size))
            return std::nullopt;
        return bytes;
    }

    QByteArrayView view() const { return QByteArrayView(static_cast<const char*>(m_memory.get()), m_size); }

    // Gives back the memory of the whole pages from `begin` to `end`, which then read as zeros.
    void release(qsizetype begin, qsizetype end) const
    {
        static const quintptr page = quintptr(::sysconf(_SC_PAGESIZE));
        const quintptr start = quintptr(m_memory.get());
        const quintptr first = (start + quintptr(begin) + page - 1) & ~(page - 1);
        const quintptr last = (start + quintptr(end)) & ~(page - 1);
        if (last > first)
            ::madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
    }

private:
    MappedBytes(void* memory, qint64 size) : m_memory(memory, Unmap{size_t(size)}), m_size(size) {}

    std::unique_ptr<void, Unmap> m_memory;
    qint64 m_size;
};

// The panels of an opened file that holds one whole array; none when it holds something else,
// when its elements do not all decode, or when the file changed while it was read.
std::optional<QList<PanelDefinition>> panelsOf(const OpenFile& file)
{
    std::optional<MappedBytes> bytes = MappedBytes::read(file);
    if (!bytes)
        return std::nullopt;
    const JsonArrayElements shape = JsonArrayElements::scan(bytes->view());
    if (shape.stop)
        return std::nullopt;
    // Each batch is a view into the bytes, never a copy of them.
    const QByteArrayView text = bytes->view();
    const auto inBytes = [text](qsizetype begin, qsizetype end) {
        return std::optional(QByteArray::fromRawData(text.data() + begin, end - begin));
    };
    PanelListCodec::TextRead giveBack;
    if (file.stamp.size > decodedInMemoryUpTo)
        giveBack = [&bytes](qsizetype begin, qsizetype end) { bytes->release(begin, end); };
    std::optional<QList<PanelDefinition>> panels =
        PanelListCodec::decodeElements(shape.elements, inBytes, PanelListCodec::batchBytes, giveBack);
    if (!panels || !isUnchanged(file))
        return std::nullopt;
    return panels;
}

// What the bytes of a read hold.
ReadResult resultOf(Bytes file)
{
    ReadResult result;
    switch (file.kind) {
    case Bytes::Kind::missing:
        return result;
    case Bytes::Kind::unreadable:
        result.kind = ReadResult::Kind::unreadable;
        result.error = file.error;
        return result;
    case Bytes::Kind::read:
        break;
    }
    JsonResult<QList<PanelDefinition>> panels = PanelListCodec::decode(file.bytes);
    if (!panels.ok()) {
        result.kind = ReadResult::Kind::undecodable;
        result.error = panels.error().description();
        result.bytes = std::move(file.bytes);
        return result;
    }
    result.kind = ReadResult::Kind::panels;
    result.panels = std::move(panels).value();
    result.stamp = file.stamp;
    return result;
}

} // namespace

QString location()
{
    const QString folder = AppPaths::vantrelDirectoryOrHome();
    QDir().mkpath(folder);
    return QDir(folder).filePath(QStringLiteral("panels.json"));
}

OpenFile open(const QString& path)
{
    OpenFile result;
    const QByteArray native = QFile::encodeName(path);
    struct stat entry = {};
    if (::lstat(native.constData(), &entry) != 0) {
        if (errno != ENOENT)
            result = refused(qt_error_string(errno));
        return result;
    }
    // Non-blocking, so that opening a pipe without a writer returns at once.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return refused(errno == ENOENT ? QStringLiteral("it is a link to a file that does not exist")
                                       : qt_error_string(errno));
    }
    const std::shared_ptr<const int> descriptor(new int(fd), [](const int* held) {
        ::close(*held);
        delete held;
    });
    struct stat file = {};
    if (::fstat(fd, &file) != 0)
        result = refused(qt_error_string(errno));
    else if (S_ISDIR(file.st_mode))
        result = refused(QStringLiteral("it is a folder"));
    else if (!S_ISREG(file.st_mode))
        result = refused(QStringLiteral("it is not an ordinary file (a pipe, a socket or a device)"));
    else if (file.st_size > maximumSize)
        result = refused(tooLarge);
    else {
        result.kind = Bytes::Kind::read;
        result.descriptor = descriptor;
    }
    result.stamp = stampOf(file);
    return result;
}

Bytes readBytes(const OpenFile& file)
{
    if (file.kind != Bytes::Kind::read) {
        Bytes result;
        result.kind = file.kind;
        result.error = file.error;
        result.stamp = file.stamp;
        return result;
    }
    Bytes result = readOpenFile(*file.descriptor, file.stamp.size);
    result.stamp = file.stamp;
    return result;
}

Bytes readBytes(const QString& path)
{
    return readBytes(open(path));
}

std::optional<Stamp> stamp(const QString& path)
{
    struct stat file = {};
    if (::stat(QFile::encodeName(path).constData(), &file) != 0)
        return std::nullopt;
    return stampOf(file);
}

ReadResult read(const QString& path)
{
    const OpenFile opened = open(path);
    if (opened.kind == Bytes::Kind::read) {
        if (auto panels = panelsOf(opened)) {
            ReadResult result;
            result.kind = ReadResult::Kind::panels;
            result.panels = std::move(*panels);
            result.stamp = opened.stamp;
            return result;
        }
    }
    // What is wrong, and the bytes for the emergency copy, come from the whole text as it was
    // opened.
    return resultOf(readBytes(opened));
}

QString copyTime(const QDateTime& time)
{
    return time.toUTC().toString(Qt::ISODate).replace(QLatin1Char(':'), QLatin1Char('-'));
}

bool writeCopy(const QString& path, const QByteArray& bytes, QString* error)
{
    // An earlier copy of the same second is never replaced.
    if (QFileInfo(path).exists() || QFileInfo(path).isSymLink()) {
        if (error)
            *error = QStringLiteral("a file of that name is already there");
        return false;
    }
    return AtomicFile::write(path, bytes, error);
}

std::optional<QByteArray> encode(const QList<PanelDefinition>& panels, QString* error)
{
    JsonWriter::Style style;
    style.escapeSlashes = true;
    const JsonResult<QByteArray> bytes = PanelListCodec::encode(panels, style);
    if (!bytes.ok()) {
        if (error)
            *error = bytes.error().description();
        return std::nullopt;
    }
    return bytes.value();
}

QList<PanelDefinition> writablePanels(const QList<PanelDefinition>& panels, const QList<PanelDefinition>& lastWritten,
                                      QList<Unwritable>* unwritable)
{
    QList<PanelDefinition> writable;
    writable.reserve(panels.size());
    for (const PanelDefinition& panel : panels) {
        const JsonResult<QByteArray> text = JsonWriter::textOf(panel);
        if (text.ok()) {
            writable.append(panel);
            continue;
        }
        unwritable->append({panel.title, text.error().description()});
        const auto previous = std::find_if(lastWritten.begin(), lastWritten.end(),
                                           [&panel](const PanelDefinition& written) { return written.id == panel.id; });
        if (previous != lastWritten.end())
            writable.append(*previous);
    }
    return writable;
}

} // namespace PanelsFile
