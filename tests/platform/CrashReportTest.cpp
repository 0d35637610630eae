/*
 * Runs a child program that ends in a given way, then starts a reporting client on the same folder
 * and checks what it sends to a local test server. The folder is the only link between the two
 * runs, so the child must have ended before the client starts. A run that ended in a caught signal
 * yields a crash report and then a session report, the others a session report alone.
 */
#include "ReportTestServer.h"
#include "WaitUntil.h"
#include "platform/clock/ManualClock.h"
#include "platform/reporting/OutboxReportingClient.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

namespace {

struct Ending {
    const char* mode;
    int signal;              // 0: no crash report expected
    const char* sessionStatus;
};

class CrashReportTest : public ::testing::TestWithParam<Ending> {};

// The assertions here return from this helper only; the calling test goes on after a failure.
void endChild(const QString& folder, const char* mode)
{
    QProcess child;
    // Under AddressSanitizer (scripts/sanitize) the fatal signal must reach the program's own
    // handler, not the sanitizer's.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Options already set are kept and ours follow after a colon: "detect_leaks=0" becomes
    // "detect_leaks=0:handle_segv=0:handle_abort=0".
    const QString sanitizer = environment.value(QStringLiteral("ASAN_OPTIONS"));
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       sanitizer + (sanitizer.isEmpty() ? "" : ":") + QStringLiteral("handle_segv=0:handle_abort=0"));
    child.setProcessEnvironment(environment);
    child.start(QStringLiteral(VANTREL_CRASH_CHILD), {folder, QString::fromLatin1(mode)});
    ASSERT_TRUE(child.waitForStarted());
    // The child prints once its client is started and its user and breadcrumb are set, so waiting
    // for output keeps the kill from coming too early.
    if (std::strcmp(mode, "killed") == 0) {
        ASSERT_TRUE(child.waitForReadyRead(30000));
        child.kill();
    }
    ASSERT_TRUE(child.waitForFinished(30000));
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
}

} // namespace

TEST_P(CrashReportTest, TheNextStartSendsWhatThePreviousRunLeft)
{
    const Ending ending = GetParam();
    QTemporaryDir dir;
    endChild(dir.path(), ending.mode);

    ReportTestServer server;
    ManualClock clock;
    OutboxReportingClient client(dir.path(), clock);
    ReportingOptions options;
    options.endpoint = server.url();
    // Differs from the child's "9.9 (99)", so the checks below show that a report carries the
    // release of the run it is about, not of the run that sends it.
    options.releaseName = QStringLiteral("10.0 (100)");
    client.start(options);
    const int expected = ending.signal ? 2 : 1;
    ASSERT_TRUE(waitUntil([&] { return server.requests().size() == expected && QDir(dir.path()).entryList({"*.json"}).isEmpty(); }));

    // The session comes last; where it is the only request, it is the first as well.
    const QJsonObject session = server.requests().last().json();
    EXPECT_EQ(session.value("kind").toString(), "session");
    EXPECT_EQ(session["session"]["status"].toString(), ending.sessionStatus);
    EXPECT_EQ(session.value("release").toString(), "9.9 (99)");
    EXPECT_EQ(session["user"]["id"].toString(), "CHILD-USER");
    if (ending.signal) {
        const QJsonObject crash = server.requests().first().json();
        EXPECT_EQ(crash.value("kind").toString(), "crash");
        EXPECT_EQ(crash.value("level").toString(), "fatal");
        EXPECT_EQ(crash.value("crash").toObject().value("signal").toInt(), ending.signal);
        EXPECT_EQ(crash.value("release").toString(), "9.9 (99)");
        EXPECT_EQ(crash["user"]["id"].toString(), "CHILD-USER");
        EXPECT_EQ(crash.value("session_id"), session.value("session_id"));
        const QJsonArray crumbs = crash.value("breadcrumbs").toArray();
        // Stops here on any other count, since first() must not be called on an empty array.
        ASSERT_EQ(crumbs.size(), 1);
        EXPECT_EQ(crumbs.first()["message"].toString(), "App initializing");
    }
    // What was sent is not sent again: the crash file now waits empty for this run.
    EXPECT_EQ(QFileInfo(QDir(dir.path()).filePath(QStringLiteral("crash.pending"))).size(), 0);
}

// "closed-segv" does crash, but its client was closed before, so the session counts as exited and
// no crash is reported. SIGKILL cannot be caught, so "killed" leaves just an abnormal session.
INSTANTIATE_TEST_SUITE_P(Endings, CrashReportTest,
                         ::testing::Values(Ending{"segv", SIGSEGV, "crashed"}, Ending{"overflow", SIGSEGV, "crashed"},
                                           Ending{"abort", SIGABRT, "crashed"},
                                           Ending{"closed-segv", 0, "exited"}, Ending{"killed", 0, "abnormal"}),
                         [](const auto& info) {
                             // GoogleTest allows no hyphen in a parameter name, so "closed-segv"
                             // becomes "closedsegv".
                             QString name = QString::fromLatin1(info.param.mode);
                             return name.remove(QLatin1Char('-')).toStdString();
                         });
