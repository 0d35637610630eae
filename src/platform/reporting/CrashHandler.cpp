#include "platform/reporting/CrashHandler.h"

#include "platform/reporting/CrashRecord.h"

#include <QFile>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int fatalSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
constexpr int signalCount = int(std::size(fatalSignals));
constexpr size_t alternateStackSize = 64 * 1024;

// Everything the handler touches: plain memory and lock-free atomics, set up before any crash.
struct sigaction previousActions[signalCount];
std::atomic<int> crashFile{-1};
std::atomic<bool> armed{false};
std::atomic_flag handling = ATOMIC_FLAG_INIT;
// The context is double-buffered: the writer fills the buffer the handler is not pointed at,
// then flips the index, so a crash never reads a half-written context of its own thread.
char* contextBuffers[2] = {nullptr, nullptr};
std::atomic<size_t> contextLengths[2];
std::atomic<int> publishedContext{-1};
char* alternateStack = nullptr;

static_assert(std::atomic<int>::is_always_lock_free && std::atomic<size_t>::is_always_lock_free
                  && std::atomic<bool>::is_always_lock_free,
              "the crash handler may only use lock-free atomics");

void writeAll(int fd, const char* data, size_t length)
{
    while (length > 0) {
        const ssize_t written = ::write(fd, data, length);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        data += written;
        length -= size_t(written);
    }
}

void writeNumber(int fd, long long value)
{
    char digits[24];
    int at = int(sizeof digits);
    const bool negative = value < 0;
    unsigned long long magnitude = negative ? 0ULL - (unsigned long long)value : (unsigned long long)value;
    do {
        digits[--at] = char('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude > 0);
    if (negative)
        digits[--at] = '-';
    writeAll(fd, digits + at, sizeof digits - size_t(at));
}

void writeText(int fd, const char* text)
{
    writeAll(fd, text, std::strlen(text));
}

void writeCrashRecord(int fd, int signal)
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    writeText(fd, CrashRecord::magic);
    writeText(fd, "signal ");
    writeNumber(fd, signal);
    writeText(fd, "\ntime ");
    writeNumber(fd, (long long)now.tv_sec * 1000 + now.tv_nsec / 1000000);
    writeText(fd, "\n\n");
    const int published = publishedContext.load();
    if (published >= 0)
        writeAll(fd, contextBuffers[published], contextLengths[published].load());
}

void restorePrevious(int signal)
{
    for (int i = 0; i < signalCount; ++i) {
        if (fatalSignals[i] != signal)
            continue;
        struct sigaction action = previousActions[i];
        // An ignored fatal signal would fault again and again; let it end the process instead.
        if (action.sa_handler == SIG_IGN)
            action.sa_handler = SIG_DFL;
        sigaction(signal, &action, nullptr);
    }
}

void handleFatalSignal(int signal, siginfo_t*, void*)
{
    // The first crashing thread records; a second one just dies as it would have.
    if (!handling.test_and_set()) {
        const int errnoBefore = errno;
        const int fd = crashFile.load();
        if (fd >= 0 && armed.load())
            writeCrashRecord(fd, signal);
        errno = errnoBefore;
    }
    restorePrevious(signal);
    // Blocked until this handler returns; then the restored action ends the process.
    raise(signal);
}

CrashHandler* owner = nullptr;

} // namespace

CrashHandler::CrashHandler(QString crashFilePath) : m_path(std::move(crashFilePath)) {}

CrashHandler::~CrashHandler()
{
    uninstall();
}

bool CrashHandler::install()
{
    // Non-blocking: a FIFO left at that name would otherwise hold the start until a reader came.
    const int fd =
        ::open(QFile::encodeName(m_path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    if (!alternateStack) {
        alternateStack = new char[alternateStackSize];
        contextBuffers[0] = new char[contextCapacity];
        contextBuffers[1] = new char[contextCapacity];
    }
    stack_t stack{};
    stack.ss_sp = alternateStack;
    stack.ss_size = alternateStackSize;
    sigaltstack(&stack, nullptr);

    const int before = crashFile.exchange(fd);
    if (before >= 0)
        ::close(before);
    if (!owner) {
        struct sigaction action {};
        action.sa_sigaction = handleFatalSignal;
        action.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&action.sa_mask);
        for (int i = 0; i < signalCount; ++i)
            sigaction(fatalSignals[i], &action, &previousActions[i]);
    }
    owner = this;
    m_installed = true;
    armed.store(true);
    return true;
}

void CrashHandler::publishContext(const QByteArray& context)
{
    if (!m_installed || owner != this || context.size() > contextCapacity)
        return;
    const int next = publishedContext.load() == 0 ? 1 : 0;
    std::memcpy(contextBuffers[next], context.constData(), size_t(context.size()));
    contextLengths[next].store(size_t(context.size()));
    publishedContext.store(next);
}

void CrashHandler::setArmed(bool on)
{
    if (m_installed && owner == this)
        armed.store(on);
}

void CrashHandler::uninstall()
{
    if (!m_installed || owner != this)
        return;
    armed.store(false);
    for (int i = 0; i < signalCount; ++i)
        sigaction(fatalSignals[i], &previousActions[i], nullptr);
    publishedContext.store(-1);
    const int fd = crashFile.exchange(-1);
    if (fd >= 0)
        ::close(fd);
    owner = nullptr;
    m_installed = false;
}
