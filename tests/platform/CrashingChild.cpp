// A program that starts a reporting client in the folder it is given and then ends the way
// its second argument says: "segv" (a real invalid write), "overflow" (runs out of stack),
// "abort", "closed-segv" (switched off first) or "killed" (waits to be killed by the test
// after printing "ready").

#include "platform/reporting/OutboxReportingClient.h"

#include <QCoreApplication>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Deep enough to overflow any stack; the depth check only keeps the compiler from seeing that.
int descend(long depth)
{
    volatile char frame[4096];
    frame[0] = char(depth);
    if (depth > (1L << 40))
        return frame[0];
    return descend(depth + 1) + frame[0];
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    QCoreApplication app(argc, argv);
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);

    OutboxReportingClient client(QString::fromLocal8Bit(argv[1]));
    ReportingOptions options;
    options.environment = QStringLiteral("production");
    options.releaseName = QStringLiteral("9.9 (99)");
    options.automaticSessionTracking = true;
    client.start(options);
    client.configureScope([](ReportingScope& scope) { scope.setUserID(QStringLiteral("CHILD-USER")); });
    client.addBreadcrumb({ReportLevel::info, QStringLiteral("lifecycle"), QStringLiteral("App initializing"),
                          std::nullopt, {}});

    const char* mode = argv[2];
    if (std::strcmp(mode, "closed-segv") == 0)
        client.close();
    if (std::strcmp(mode, "killed") == 0) {
        std::puts("ready");
        std::fflush(stdout);
        for (;;)
            pause();
    }
    if (std::strcmp(mode, "abort") == 0)
        std::abort();
    if (std::strcmp(mode, "overflow") == 0)
        return descend(0);
    // Inside the first page, which is never mapped. Not null: under the sanitizers a store to
    // null is stopped before it happens, and the signal would never come.
    volatile std::uintptr_t nowhere = 16;
    *reinterpret_cast<volatile int*>(nowhere) = 1;
    return 0;
}
