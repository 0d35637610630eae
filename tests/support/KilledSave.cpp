#include "KilledSave.h"

#include "platform/files/AtomicFile.h"

#include <csignal>
#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

bool killedBeforeRenaming = false;

} // namespace

// Stands in front of the C library's renameat for the test programs that link this file: in the
// child of a killed save, the process dies instead of renaming.
extern "C" int renameat(int fromFolder, const char* from, int toFolder, const char* to)
{
    using Real = int (*)(int, const char*, int, const char*);
    static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "renameat"));
    if (killedBeforeRenaming)
        ::raise(SIGKILL);
    return real(fromFolder, from, toFolder, to);
}

bool killSaveBeforeItTakesThePlace(const QString& path, const QByteArray& bytes)
{
    const pid_t child = ::fork();
    if (child == 0) {
        killedBeforeRenaming = true;
        AtomicFile::write(path, bytes);
        ::_exit(0);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}
