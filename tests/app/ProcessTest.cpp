#include "OrdinaryUser.h"
#include "TempHome.h"
#include "WaitUntil.h"
#include "updates/LocalFeedServer.h"

#include "app/SingleInstance.h"
#include "app/TerminationSignals.h"
#include "app/updates/UpdaterDefaults.h"
#include "platform/defaults/UserDefaults.h"

#include <QDir>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>

namespace {

// The program without a screen, in the test's home, and in the runtime folder given if any.
void startOffscreen(QProcess& program, const QString& runtimeFolder = QString())
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    if (!runtimeFolder.isEmpty())
        environment.insert("XDG_RUNTIME_DIR", runtimeFolder);
    program.setProcessEnvironment(environment);
    program.start(VANTREL_PROGRAM, {});
}

// A program ends within a second of TERM. Under AddressSanitizer it also looks through its whole
// heap for leaks as it ends, which alone takes about a second on a busy machine.
#ifdef __SANITIZE_ADDRESS__
constexpr int endAfterTermMs = 5000;
#else
constexpr int endAfterTermMs = 1000;
#endif

// Events go on meanwhile, so a server of the test's own keeps serving. A program still running
// after the time allowed is killed.
::testing::AssertionResult endsSoonAfterTerm(QProcess& program)
{
    QElapsedTimer timer;
    timer.start();
    ::kill(pid_t(program.processId()), SIGTERM);
    if (waitUntil([&program] { return program.state() == QProcess::NotRunning; }, endAfterTermMs))
        return ::testing::AssertionSuccess();
    const qint64 elapsed = timer.elapsed();
    program.kill();
    program.waitForFinished(5000);
    return ::testing::AssertionFailure() << "still running after " << elapsed << " ms";
}

// Whether an error report in `folder` says the panels file was refused for not being an ordinary file.
bool reportsRefusal(const QString& folder)
{
    const QDir reports(folder);
    for (const QString& name : reports.entryList({QStringLiteral("*.json")}, QDir::Files)) {
        QFile report(reports.filePath(name));
        if (report.open(QIODevice::ReadOnly) && report.readAll().contains("it is not an ordinary file"))
            return true;
    }
    return false;
}

} // namespace

TEST(SingleInstanceTest, TheNameDependsOnTheDataFolderAlone)
{
    EXPECT_EQ(SingleInstance::serverNameFor("/home/a/.local/share/Vantrel"),
              SingleInstance::serverNameFor("/home/a/.local/share/Vantrel/"));
    EXPECT_NE(SingleInstance::serverNameFor("/home/a/.local/share/Vantrel"),
              SingleInstance::serverNameFor("/home/b/.local/share/Vantrel"));
}

TEST(SingleInstanceTest, ALaterStartFindsTheRunningOneAndAsksForThePanel)
{
    QTemporaryDir dir;
    const QString name = dir.filePath("instance");
    SingleInstance first(name);
    ASSERT_EQ(first.claim(), SingleInstance::Claim::running);
    QSignalSpy reopened(&first, &SingleInstance::reopenRequested);

    SingleInstance second(name);
    EXPECT_EQ(second.claim(), SingleInstance::Claim::handedOver);
    EXPECT_TRUE(waitUntil([&reopened] { return reopened.count() == 1; }));
}

TEST(SingleInstanceTest, ASocketLeftByAnInstanceThatDiedIsTakenOver)
{
    QTemporaryDir dir;
    const QString name = dir.filePath("instance");
    QFile leftover(name);
    ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    leftover.close();

    SingleInstance instance(name);
    ASSERT_EQ(instance.claim(), SingleInstance::Claim::running);
    QSignalSpy reopened(&instance, &SingleInstance::reopenRequested);
    EXPECT_EQ(SingleInstance(name).claim(), SingleInstance::Claim::handedOver);
    EXPECT_TRUE(waitUntil([&reopened] { return reopened.count() == 1; }));
}

TEST(SingleInstanceTest, OnlyItsOwnerCanReachTheSocketAndItGoesWithTheRunningOne)
{
    // A private folder like the runtime folder, and one everybody may write to like /tmp.
    for (const QFileDevice::Permissions folderAccess :
         {QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner, QFileDevice::Permissions(0x7777)}) {
        SCOPED_TRACE(int(folderAccess));
        QTemporaryDir dir;
        ASSERT_TRUE(QFile::setPermissions(dir.path(), folderAccess));
        const QString name = dir.filePath("instance");
        const QByteArray path = QFile::encodeName(name);
        {
            SingleInstance instance(name);
            ASSERT_EQ(instance.claim(), SingleInstance::Claim::running);
            struct stat socket {};
            ASSERT_EQ(::stat(path.constData(), &socket), 0);
            EXPECT_TRUE(S_ISSOCK(socket.st_mode));
            EXPECT_EQ(socket.st_mode & (S_IRWXG | S_IRWXO), 0u);
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
                      (QStringList{"instance", "instance.lock"}));
        }
        EXPECT_FALSE(QFile::exists(name));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{"instance.lock"});
    }
}

// Another desktop login, `sudo -u` or a remote login has a runtime folder of its own, so its start
// cannot see the running one's socket; the panels file is the same.
TEST(SingleInstanceTest, AStartOfAnotherSessionOnTheSamePanelsFileFindsItInUse)
{
    QTemporaryDir data;
    QTemporaryDir session;
    QTemporaryDir otherSession;
    const QString panelsFolder = data.filePath("Vantrel");
    {
        SingleInstance running(session.filePath("instance"), panelsFolder);
        ASSERT_EQ(running.claim(), SingleInstance::Claim::running);
        QSignalSpy reopened(&running, &SingleInstance::reopenRequested);

        EXPECT_EQ(SingleInstance(otherSession.filePath("instance"), panelsFolder).claim(),
                  SingleInstance::Claim::panelsFileInUse);
        EXPECT_FALSE(QFile::exists(otherSession.filePath("instance"))) << "it must not listen";
        EXPECT_EQ(SingleInstance(session.filePath("instance"), panelsFolder).claim(), SingleInstance::Claim::handedOver);
        EXPECT_TRUE(waitUntil([&reopened] { return reopened.count() == 1; }));
        EXPECT_EQ(QDir(panelsFolder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList());
    }
    EXPECT_EQ(SingleInstance(otherSession.filePath("instance"), panelsFolder).claim(), SingleInstance::Claim::running);
}

// A panels folder without locks (here one that cannot be made) must not stop the program: the
// socket decides alone, as it can only within one session.
TEST(SingleInstanceTest, WithoutALockInThePanelsFolderTheSocketDecides)
{
    QTemporaryDir dir;
    QFile file(dir.filePath("file"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString panelsFolder = dir.filePath("file/Vantrel");
    QTemporaryDir session;
    QTemporaryDir otherSession;

    SingleInstance running(session.filePath("instance"), panelsFolder);
    ASSERT_EQ(running.claim(), SingleInstance::Claim::running);
    EXPECT_EQ(SingleInstance(session.filePath("instance"), panelsFolder).claim(), SingleInstance::Claim::handedOver);
    EXPECT_EQ(SingleInstance(otherSession.filePath("instance"), panelsFolder).claim(), SingleInstance::Claim::running);
}

// A panels folder this user may write in but not open, whose lock therefore cannot be asked for:
// another Vantrel may be writing there, so the start ends, and leaves the folder as it was.
TEST(SingleInstanceTest, APanelsFolderThatCannotBeLockedEndsTheStart)
{
    const OrdinaryUser user;
    if (!user.isAvailable())
        GTEST_SKIP() << "running as root without setpriv or a \"nobody\" user: permissions cannot be tested";
    QTemporaryDir dir;
    const QString panelsFolder = dir.filePath("data/Vantrel");
    ASSERT_TRUE(QDir().mkpath(panelsFolder));
    ASSERT_TRUE(QDir().mkpath(dir.filePath("runtime")));
    ASSERT_TRUE(user.handOver(dir.filePath("data"), dir.path()));
    ASSERT_TRUE(user.handOver(dir.filePath("runtime"), dir.path()));
    ASSERT_EQ(::chmod(QFile::encodeName(panelsFolder).constData(), 0300), 0);

    QProcess child;
    user.start(child, QStringLiteral(VANTREL_SINGLE_INSTANCE_CHILD),
               {dir.filePath("runtime/instance"), panelsFolder, "0", "0"});
    ASSERT_TRUE(child.waitForFinished(20000));
    EXPECT_EQ(QString::fromLocal8Bit(child.readAllStandardOutput()).trimmed(), "unchecked: Permission denied");
    ::chmod(QFile::encodeName(panelsFolder).constData(), 0700);
    EXPECT_EQ(QDir(panelsFolder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList());
}

TEST(SingleInstanceTest, StartsAtTheSameMomentLeaveOneRunningThatHearsFromAllOthers)
{
    QTemporaryDir dir;
    const QString name = dir.filePath("instance");
    const QString panelsFolder = dir.filePath("Vantrel");
    constexpr int starts = 6;
    const QString startAt = QString::number(QDateTime::currentMSecsSinceEpoch() + 1500);
    std::vector<std::unique_ptr<QProcess>> children;
    for (int i = 0; i < starts; ++i) {
        children.push_back(std::make_unique<QProcess>());
        children.back()->start(QStringLiteral(VANTREL_SINGLE_INSTANCE_CHILD),
                               {name, panelsFolder, QString::number(starts - 1), startAt});
    }
    QStringList outputs;
    for (auto& child : children) {
        ASSERT_TRUE(child->waitForFinished(30000));
        outputs << QString::fromLatin1(child->readAllStandardOutput()).simplified();
    }
    EXPECT_EQ(outputs.count(QStringLiteral("ended")), starts - 1) << outputs.join(" | ").toStdString();
    EXPECT_EQ(outputs.count(QStringLiteral("running asked %1").arg(starts - 1)), 1) << outputs.join(" | ").toStdString();
}

TEST(TerminationSignalsTest, TermAndIntArriveOnTheMainThreadAndThePreviousHandlersComeBack)
{
    struct sigaction before = {};
    sigaction(SIGTERM, nullptr, &before);
    {
        TerminationSignals termination;
        ASSERT_TRUE(termination.isInstalled());
        QSignalSpy requests(&termination, &TerminationSignals::terminationRequested);
        std::raise(SIGTERM);
        EXPECT_TRUE(waitUntil([&requests] { return requests.count() == 1; }));
        std::raise(SIGINT);
        EXPECT_TRUE(waitUntil([&requests] { return requests.count() == 2; }));
    }
    struct sigaction after = {};
    sigaction(SIGTERM, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
}

// A panels file that would never end or never arrive: the program starts, and a termination
// request still ends it at once, with the file left in place.
TEST(ProgramProcessTest, APipeOrAnEndlessDeviceAsThePanelsFileNeverHoldsUpTheProgram)
{
    const QList<std::pair<const char*, std::function<bool(const QString&)>>> cases{
        {"a pipe", [](const QString& path) { return ::mkfifo(QFile::encodeName(path), 0600) == 0; }},
        {"an endless device", [](const QString& path) { return QFile::link("/dev/zero", path); }},
    };
    for (const auto& [name, make] : cases) {
        SCOPED_TRACE(name);
        TempHome home;
        const QString folder = QDir(home.dataHome()).filePath("Vantrel");
        QDir().mkpath(folder);
        const QString file = QDir(folder).filePath("panels.json");
        ASSERT_TRUE(make(file));
        QProcess program;
        startOffscreen(program);
        ASSERT_TRUE(program.waitForStarted(10000));
        // The launch load has met the file once the program reports why it left it unloaded.
        ASSERT_TRUE(waitUntil([&] { return reportsRefusal(QDir(folder).filePath("ErrorReports")); }, 30000))
            << program.readAllStandardError().toStdString();
        ASSERT_EQ(program.state(), QProcess::Running);

        EXPECT_TRUE(endsSoonAfterTerm(program));
        EXPECT_EQ(program.exitCode(), 0);
        const QFileInfo after(file);
        EXPECT_TRUE(after.isSymLink() || after.exists()) << "the file is still there";
        EXPECT_EQ(after.isSymLink(), QString(name) == "an endless device");
    }
}

// The system lets the locks go with a process however it ends: a Vantrel killed outright keeps
// no later start from running, from another session or from its own.
TEST(ProgramProcessTest, AKilledProgramKeepsNoLaterStartFromRunning)
{
    TempHome home;
    const QString panelsFile = QDir(home.dataHome()).filePath("Vantrel/panels.json");
    QTemporaryDir session;
    QTemporaryDir otherSession;
    const std::pair<const char*, const QTemporaryDir*> starts[] = {
        {"the first start", &session},
        {"a start of another session", &otherSession},
        {"a start of the same session", &otherSession},
    };
    for (const auto& [name, runtime] : starts) {
        SCOPED_TRACE(name);
        QFile::remove(panelsFile);
        QProcess program;
        startOffscreen(program, runtime->path());
        // Only a running program writes the panels it starts with.
        ASSERT_TRUE(waitUntil([&] { return QFile::exists(panelsFile); }, 20000))
            << program.readAllStandardError().toStdString();
        ::kill(pid_t(program.processId()), SIGKILL);
        ASSERT_TRUE(program.waitForFinished(10000));
    }
}

// A look at the update feed or a download of an update under way when the program is told to end:
// it ends at once, and leaves nothing of the download behind.
TEST(ProgramProcessTest, TermDuringAnUpdateCheckOrDownloadEndsTheProgramAtOnce)
{
    for (const bool downloading : {false, true}) {
        SCOPED_TRACE(downloading ? "a download that never ends" : "a feed that trickles in");
        TempHome home;
        LocalFeedServer server;
        server.serve("/Vantrel-99.AppImage", {200, QByteArray(64 * 1024, 'v'), {}, true, LocalFeedServer::Flow::endless});
        const QByteArray feed = LocalFeedServer::feed({"99"}, server.url("/Vantrel-99.AppImage").toEncoded(), {});
        server.serve("/appcast.xml", {200, feed, {}, true,
                                      downloading ? LocalFeedServer::Flow::whole : LocalFeedServer::Flow::trickling});
        const QString configFolder = QDir(home.configHome()).filePath("Vantrel");
        ASSERT_TRUE(QDir().mkpath(configFolder));
        {
            UserDefaults defaults(QDir(configFolder).filePath("defaults.json"));
            defaults.set("app.updateFeedAddress", server.url("/appcast.xml").toString());
            defaults.set(UpdaterDefaults::automaticDownloadKey, true);
        }
        QProcess program;
        startOffscreen(program);
        ASSERT_TRUE(program.waitForStarted(10000));
        const qint64 underWay = downloading ? feed.size() + 1024 * 1024 : 0;
        ASSERT_TRUE(waitUntil([&] { return server.sentBodyBytes() > underWay; }, 20000))
            << program.readAllStandardError().toStdString();

        EXPECT_TRUE(endsSoonAfterTerm(program));
        EXPECT_EQ(program.exitCode(), 0);
        EXPECT_EQ(QDir(home.filePath("Downloads")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList());
    }
}
