#include "AppFixture.h"
#include "LocalFeedServer.h"
#include "QtPrinting.h"
#include "ScopedEnv.h"
#include "WaitUntil.h"

#include "app/updates/Appcast.h"
#include "app/updates/ProgramUpdater.h"
#include "app/updates/UpdaterDefaults.h"
#include "platform/network/NetworkModule.h"
#include "platform/network/UnavailableHttpClient.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;

namespace {

// Passes both optional arguments on, so the defaults written here are the ones that count in this
// file, not those of LocalFeedServer::feed().
QByteArray feed(const QStringList& versions, const QByteArray& download = "https://example.org/Vantrel.AppImage",
                const QByteArray& length = "10")
{
    return LocalFeedServer::feed(versions, download, length);
}

// Returns void because ASSERT_TRUE needs that. A failed open leaves only this helper, and the
// calling test runs on with its failure recorded. The file is closed when the function ends, so
// the bytes can be read back right after the call.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A file that cannot be opened reads as empty, so a missing file and an empty one look alike.
// Callers therefore compare with contents that are not empty.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Hidden and system entries are listed too, so a partial download left under a dot name would be
// counted.
QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

// Joins the sandbox, alerts and workspace of AppFixture to a feed server and a download folder
// that are new for each test.
class ProgramUpdaterTest : public AppFixture {
protected:
    UpdaterServices updaterServices(const QString& feedAddress, NetworkModule& network = NetworkModule::program())
    {
        // The values go by position, so a change to the order of the members of UpdaterServices
        // must be followed here. 1.2.0 is the running version that the feeds are measured against:
        // 1.3 is newer, 1.1.9 is older. Limits not listed keep their defaults, and tests that need
        // another value change it on the returned object.
        return {sandbox.clock, sandbox.reporting.defaults, workspace, network, feedAddress, QStringLiteral("1.2.0"),
                downloads.path(), 400ms, 4096};
    }

    // A check the user asked for, run until the updater has shown its answer.
    QList<Alert::Request> checkNow(const QString& feedAddress)
    {
        // The updater lives only for this call. The alerts belong to the fixture and can still be
        // read afterwards.
        ProgramUpdater updater(updaterServices(feedAddress));
        // The spy must be there before the check starts, or an early signal would be missed.
        QSignalSpy finished(&updater, &ProgramUpdater::checkFinished);
        updater.checkForUpdates();
        // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a
        // value. After a timeout the caller still gets the alerts shown so far.
        EXPECT_TRUE(waitUntil([&] { return !finished.isEmpty(); }, 5000));
        return alerts.requests();
    }

    // The feed offers version 1.3, of that size, at "/Vantrel-1.3.AppImage", which answers so.
    void serveUpdate(const LocalFeedServer::Response& update, const QByteArray& length)
    {
        // The length goes into the feed alone and need not match the body, which is how a test
        // makes the feed understate a download.
        server.serve("/Vantrel-1.3.AppImage", update);
        // The download address is taken from the running server, so the request for the file
        // arrives there too and counts in requests().
        server.serve("/appcast.xml",
                     {200, feed({"1.3"}, server.url("/Vantrel-1.3.AppImage").toEncoded(), length), {}, true});
    }

    // As members of the base fixture, the server and the folder outlive updaters that are locals
    // of a test or members of a derived fixture.
    LocalFeedServer server;
    QTemporaryDir downloads;
};

// The address ends in year, month, day and hour of local time. At 8:00 UTC it is 9:00 in Berlin,
// giving 2026030509, and the value holds until 8:59:59. At 9:00 UTC it becomes 10 in Berlin and 04
// in New York. The updater is built before the zone is set, so the zone has to be looked up at
// each call.
TEST_F(ProgramUpdaterTest, FeedUrlCarriesTheLocalHourAndFollowsTheTimeZone)
{
    ProgramUpdater updater(updaterServices("https://example.org/appcast.xml"));
    const ScopedEnv zone("TZ", "Europe/Berlin");
    sandbox.clock.setNow(QDateTime(QDate(2026, 3, 5), QTime(8, 0), Qt::UTC));
    EXPECT_EQ(updater.appcastURLString(), "https://example.org/appcast.xml?v=2026030509");
    sandbox.clock.setNow(QDateTime(QDate(2026, 3, 5), QTime(8, 59, 59), Qt::UTC));
    EXPECT_EQ(updater.appcastURLString(), "https://example.org/appcast.xml?v=2026030509");
    sandbox.clock.setNow(QDateTime(QDate(2026, 3, 5), QTime(9, 0), Qt::UTC));
    EXPECT_EQ(updater.appcastURLString(), "https://example.org/appcast.xml?v=2026030510");
    // Nested inside the Berlin setting: this one is destroyed first, so the variable is restored
    // step by step.
    const ScopedEnv otherZone("TZ", "America/New_York");
    EXPECT_EQ(updater.appcastURLString(), "https://example.org/appcast.xml?v=2026030504");
}

// Parts are compared as numbers, so 1.10 comes after 1.9, and a missing part counts as zero, so
// 1.2 equals 1.2.0. The nineteen nines exceed 9223372036854775807, the largest signed 64-bit
// number, so a conversion to that type could not order them. Leading zeros are valid; letters and
// an empty version are not.
TEST_F(ProgramUpdaterTest, VersionsCompareAsWholeNumbersOfAnyLength)
{
    EXPECT_EQ(Appcast::compareVersions("1.10", "1.9"), 1);
    EXPECT_EQ(Appcast::compareVersions("1.2", "1.2.0"), 0);
    EXPECT_EQ(Appcast::compareVersions("999999999999999999", "1.2"), 1);
    EXPECT_EQ(Appcast::compareVersions("999999999999999999", "9999999999999999999"), -1);
    EXPECT_FALSE(Appcast::isValidVersion("1.0-beta"));
    EXPECT_FALSE(Appcast::isValidVersion(""));
    EXPECT_TRUE(Appcast::isValidVersion("007.1"));
}

// One answer of the feed server and the alert it must lead to.
struct FeedCase {
    const char* name;
    LocalFeedServer::Response response;
    QString title;
    // Part of the explanation below the title.
    QString reason = QString();
};

// GoogleTest finds this through the namespace of FeedCase and prints the name of a failing case in
// place of its raw bytes.
void PrintTo(const FeedCase& c, std::ostream* os)
{
    *os << c.name;
}

// Each case runs as a test of its own, with a new server and sandbox.
class FeedOutcomeTest : public ProgramUpdaterTest, public ::testing::WithParamInterface<FeedCase> {};

TEST_P(FeedOutcomeTest, ShowsWhatTheFeedSays)
{
    server.serve("/appcast.xml", GetParam().response);
    // Queued before the check, because the alert comes up while checkNow() is still waiting.
    alerts.answerNext("Remind Me Later");
    const QList<Alert::Request> shown = checkNow(server.url("/appcast.xml").toString());
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].message, GetParam().title);
    // A case without a reason tests the title alone, since contains() is true for an empty string.
    EXPECT_TRUE(shown[0].informativeText.contains(GetParam().reason)) << shown[0].informativeText.toStdString();
    EXPECT_TRUE(workspace.openedUrls().isEmpty());
}

// Releases with unreadable versions are passed over, so a feed of nothing else means up to date
// rather than an error. The newer feed lists its releases out of order, so the first one, 1.1,
// must not decide the outcome. NeverAnswers has its request held by the server until the updater
// gives up. The case names become part of the test names, so they must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Feeds, FeedOutcomeTest,
    ::testing::Values(
        FeedCase{"Newer", {200, feed({"1.1", "1.3.1", "1.3"}), {}, true}, "A new version of Vantrel is available!"},
        FeedCase{"HugeVersionNumber", {200, feed({"999999999999999999"}), {}, true}, "A new version of Vantrel is available!"},
        FeedCase{"Same", {200, feed({"1.2.0"}), {}, true}, "You're up to date!"},
        FeedCase{"Older", {200, feed({"1.1.9"}), {}, true}, "You're up to date!"},
        FeedCase{"OnlyUnreadableVersions", {200, feed({"1.0-beta", "2.0-rc1"}), {}, true}, "You're up to date!"},
        FeedCase{"NotXml", {200, "this is not a feed", {}, true}, "Update Error!", "not an RSS document"},
        FeedCase{"CutOff", {200, feed({"1.3"}).left(120), {}, true}, "Update Error!", "could not be read"},
        FeedCase{"TooLarge", {200, QByteArray(64 * 1024, 'x'), {}, true}, "Update Error!", "too large"},
        FeedCase{"ServerError", {500, "broken", {}, true}, "Update Error!"},
        FeedCase{"NeverAnswers", {200, {}, {}, false}, "Update Error!", "did not answer in time"},
        FeedCase{"RedirectToPlainHttp", {302, {}, "http://127.0.0.1:1/appcast.xml", true}, "Update Error!", "not secure"}),
    [](const auto& info) { return std::string(info.param.name); });

// The download address lies on another host than the feed, so the one request the server sees is
// the feed's: the updater hands the address to the browser and fetches nothing itself.
TEST_F(ProgramUpdaterTest, FoundUpdateGoesToTheBrowserOnlyWhenAsked)
{
    server.serve("/appcast.xml", {200, feed({"1.3"}), {}, true});
    alerts.answerNext("Download");
    const QList<Alert::Request> shown = checkNow(server.url("/appcast.xml").toString());
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].informativeText, "Vantrel 1.3 is now available—you have 1.2.0. Would you like to download it now?");
    EXPECT_EQ(workspace.openedUrls(), QList<QUrl>({QUrl("https://example.org/Vantrel.AppImage")}));
    // A check through checkForUpdates() asks once, for the address with the hour; the one from the
    // menu asks twice.
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests()[0].userAgent, "Vantrel/1.0 VantrelUpdater/2");
    EXPECT_TRUE(server.requests()[0].target.contains("?v="));
}

TEST_F(ProgramUpdaterTest, AutomaticDownloadSavesTheUpdateAndReplacesNothing)
{
    // "new program" is 11 bytes long, just the size the feed gives.
    serveUpdate({200, "new program", {}, true}, "11");
    // Written to the same defaults the updater is given, before it is built.
    UpdaterDefaults(sandbox.reporting.defaults).setAutomaticallyDownloads(true);
    ProgramUpdater updater(updaterServices(server.url("/appcast.xml").toString()));
    updater.checkForUpdates();
    // Waits for the alert instead of the finished signal. The alert says that the file has been
    // saved, so the file can be read at once.
    ASSERT_TRUE(waitUntil([&] { return !alerts.requests().isEmpty(); }, 5000));
    EXPECT_EQ(alerts.requests()[0].message, "A new version of Vantrel has been downloaded");
    QFile saved(QDir(downloads.path()).filePath("Vantrel-1.3.AppImage"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), "new program");
    EXPECT_TRUE(workspace.openedUrls().isEmpty());
}

// The user's own file of that name, and an earlier download, stay byte for byte.
TEST_F(ProgramUpdaterTest, AnUpdateLandsBesideFilesOfItsName)
{
    serveUpdate({200, "new program", {}, true}, "11");
    const QDir folder(downloads.path());
    // The plain name and the one with (1) are taken, so the next free name is the one with (2).
    writeFile(folder.filePath("Vantrel-1.3.AppImage"), "the user's own file");
    writeFile(folder.filePath("Vantrel-1.3 (1).AppImage"), "an earlier download");
    UpdaterDefaults(sandbox.reporting.defaults).setAutomaticallyDownloads(true);
    ProgramUpdater updater(updaterServices(server.url("/appcast.xml").toString()));
    updater.checkForUpdates();
    ASSERT_TRUE(waitUntil([&] { return !alerts.requests().isEmpty(); }, 5000));
    EXPECT_EQ(alerts.requests()[0].informativeText,
              "Vantrel 1.3 was saved to " + folder.filePath("Vantrel-1.3 (2).AppImage") + ". Install it when it suits you.");
    EXPECT_EQ(readFile(folder.filePath("Vantrel-1.3.AppImage")), "the user's own file");
    EXPECT_EQ(readFile(folder.filePath("Vantrel-1.3 (1).AppImage")), "an earlier download");
    EXPECT_EQ(readFile(folder.filePath("Vantrel-1.3 (2).AppImage")), "new program");
    // Three entries are the two old files and the new one. A fourth would be a leftover of the
    // download.
    EXPECT_EQ(entries(folder.path()).size(), 3) << entries(folder.path()).join(", ").toStdString();
}

// A way for the server to send the update, the size the feed claims for it, and why the updater
// must stop.
struct StoppedDownloadCase {
    const char* name;
    LocalFeedServer::Flow flow;
    // What the feed gives as the size; empty for none.
    QByteArray length;
    // Part of the explanation below the title.
    QString reason;
};

void PrintTo(const StoppedDownloadCase& c, std::ostream* os)
{
    *os << c.name;
}

class StoppedDownloadTest : public ProgramUpdaterTest, public ::testing::WithParamInterface<StoppedDownloadCase> {};

// A download larger than the feed says, or one that would never end, stops at its size or its time
// limit, takes little memory on the way (the server gets to send little beyond the limit) and
// leaves no file.
TEST_P(StoppedDownloadTest, StopsAtItsLimitAndLeavesNoFile)
{
    // 262144 bytes, or 64 of the 4096-byte pieces served below. That is small enough for an
    // endless body to reach quickly.
    constexpr qint64 sizeLimit = 256 * 1024;
    serveUpdate({200, QByteArray(4096, 'v'), {}, true, GetParam().flow}, GetParam().length);
    UpdaterDefaults(sandbox.reporting.defaults).setAutomaticallyDownloads(true);
    UpdaterServices services = updaterServices(server.url("/appcast.xml").toString());
    // Must be set before the updater is built from these services.
    services.downloadSizeLimit = sizeLimit;
    ProgramUpdater updater(services);
    updater.checkForUpdates();
    if (GetParam().flow == LocalFeedServer::Flow::trickling) {
        // The feed's own body already makes the byte count positive, so it is the second request
        // that shows the download has reached the server. Moving the clock before that could use
        // up the time before the download's limit has begun to run.
        ASSERT_TRUE(waitUntil([&] { return server.sentBodyBytes() > 0 && server.requests().size() == 2; }, 5000));
        sandbox.clock.advance(services.downloadTimeLimit);
    }
    ASSERT_TRUE(waitUntil([&] { return !alerts.requests().isEmpty(); }, 10000))
        << server.sentBodyBytes() << " bytes sent, " << entries(downloads.path()).join(", ").toStdString();
    EXPECT_EQ(alerts.requests()[0].message, "Update Error!");
    EXPECT_TRUE(alerts.requests()[0].informativeText.contains(GetParam().reason))
        << alerts.requests()[0].informativeText.toStdString();
    // Partial files count as well, since entries() lists hidden ones.
    EXPECT_EQ(entries(downloads.path()), QStringList());
    // Whatever the kernel's and the network's buffers took on top of the limit, nothing more.
    EXPECT_LT(server.sentBodyBytes(), sizeLimit + 32 * 1024 * 1024);
}

// The first body has 4096 bytes against a stated 1000, so the feed's size stops it far below the
// general limit. The endless one has no size in the feed or the response, which leaves the general
// limit to end it. The trickling one has the stated size and can fail only by its time.
INSTANTIATE_TEST_SUITE_P(
    Downloads, StoppedDownloadTest,
    ::testing::Values(
        StoppedDownloadCase{"LargerThanTheFeedSays", LocalFeedServer::Flow::whole, "1000", "larger"},
        StoppedDownloadCase{"EndlessWithoutASizeInTheFeed", LocalFeedServer::Flow::endless, {}, "larger"},
        StoppedDownloadCase{"TricklingPastTheTimeLimit", LocalFeedServer::Flow::trickling, "4096", "took too long"}),
    [](const auto& info) { return std::string(info.param.name); });

// A byte every few milliseconds keeps a transfer from ever being idle; the check still ends.
TEST_F(ProgramUpdaterTest, AFeedThatTricklesInEndsTheCheckByItsTimeLimit)
{
    server.serve("/appcast.xml", {200, feed({"1.3"}), {}, true, LocalFeedServer::Flow::trickling});
    const UpdaterServices services = updaterServices(server.url("/appcast.xml").toString());
    ProgramUpdater updater(services);
    QSignalSpy finished(&updater, &ProgramUpdater::checkFinished);
    updater.checkForUpdatesFromMenu();
    // The menu's check sends two requests, with and without the hour. Both must be under way
    // before the clock moves.
    ASSERT_TRUE(waitUntil([&] { return server.sentBodyBytes() > 0 && server.requests().size() == 2; }, 5000));
    sandbox.clock.advance(services.checkTimeLimit);
    ASSERT_TRUE(waitUntil([&] { return !finished.isEmpty(); }, 5000));
    // Two feeds ran out of time, yet the user is told once.
    ASSERT_EQ(alerts.requests().size(), 1);
    EXPECT_EQ(alerts.requests()[0].message, "Update Error!");
    EXPECT_EQ(alerts.requests()[0].informativeText,
              "An error occurred while checking for updates. The update server did not answer in time.");
}

TEST_F(ProgramUpdaterTest, WithoutAFeedAddressTheCheckSaysSoAndNothingIsScheduled)
{
    // The updater is gone before the results are compared; the list of alerts is returned from the
    // lambda.
    const QList<Alert::Request> shown = [&] {
        ProgramUpdater updater(updaterServices(QString()));
        updater.start();
        EXPECT_EQ(sandbox.clock.pendingCount(), 0);
        // No wait follows, so the alert has to be recorded before this call returns.
        updater.checkForUpdates();
        return alerts.requests();
    }();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].message, "Updates Are Not Set Up");
}

TEST_F(ProgramUpdaterTest, WithoutTheNetworkModuleACheckFailsAsWithoutANetwork)
{
    server.serve("/appcast.xml", {200, feed({"1.3"}), {}, true});
    // Made from an empty list, in place of the program's own module that updaterServices() takes
    // by default. Declared before the updater so that it is destroyed after it.
    NetworkModule missing{QStringList()};
    ProgramUpdater updater(updaterServices(server.url("/appcast.xml").toString(), missing));
    QSignalSpy finished(&updater, &ProgramUpdater::checkFinished);
    updater.checkForUpdatesFromMenu();
    ASSERT_TRUE(waitUntil([&] { return !finished.isEmpty(); }, 5000));
    ASSERT_EQ(alerts.requests().size(), 1);
    EXPECT_EQ(alerts.requests()[0].message, "Update Error!");
    EXPECT_EQ(alerts.requests()[0].informativeText,
              "An error occurred while checking for updates. " + UnavailableHttpClient::reason);
    // The server offers a newer version, so a request that did get through would show both here
    // and in the alert.
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(ProgramUpdaterTest, MenuCheckLooksAtTheFeedWithoutTheHourAsWell)
{
    server.serve("/appcast.xml", {200, feed({"1.2.0"}), {}, true});
    ProgramUpdater updater(updaterServices(server.url("/appcast.xml").toString()));
    QSignalSpy finished(&updater, &ProgramUpdater::checkFinished);
    updater.checkForUpdatesFromMenu();
    // Waits for the signal and for both requests, so the test does not depend on which comes
    // first.
    ASSERT_TRUE(waitUntil([&] { return !finished.isEmpty() && server.requests().size() == 2; }, 5000));
    QList<QByteArray> targets;
    for (const auto& request : server.requests()) {
        targets << request.target;
        EXPECT_EQ(request.userAgent, "Vantrel/1.0 VantrelUpdater/2");
    }
    // The requests may arrive in either order, so the plain address is looked for anywhere in the
    // list.
    EXPECT_TRUE(targets.contains("/appcast.xml"));
    EXPECT_EQ(alerts.requests().size(), 1);
}

TEST_F(ProgramUpdaterTest, ScheduledChecksRunDailyWhileTurnedOnAndShowOnlyAFoundUpdate)
{
    server.serve("/appcast.xml", {200, feed({"1.2.0"}), {}, true});
    ProgramUpdater updater(updaterServices(server.url("/appcast.xml").toString()));
    QSignalSpy finished(&updater, &ProgramUpdater::checkFinished);
    updater.start();
    // The first scheduled check is due at once; moving the clock by nothing is enough to set it
    // off.
    sandbox.clock.advance(0ms);
    ASSERT_TRUE(waitUntil([&] { return finished.size() == 1; }, 5000));
    // Being up to date is not worth an alert when the user did not ask.
    EXPECT_TRUE(alerts.requests().isEmpty());

    sandbox.clock.advance(23h);
    // Gives a request sent too early real time to reach the server, as the sandbox clock does not
    // move network traffic.
    QTest::qWait(50);
    EXPECT_EQ(server.requests().size(), 1);
    server.serve("/appcast.xml", {200, feed({"1.4"}), {}, true});
    alerts.answerNext("Remind Me Later");
    // 23 hours and this one make the full day after the first check.
    sandbox.clock.advance(1h);
    ASSERT_TRUE(waitUntil([&] { return finished.size() == 2; }, 5000));
    EXPECT_EQ(alerts.requests().size(), 1);

    // Turning checks off must also drop the check already planned, so nothing is pending and two
    // further days add no request.
    updater.setAutomaticallyChecksForUpdates(false);
    sandbox.clock.advance(48h);
    EXPECT_EQ(sandbox.clock.pendingCount(), 0);
    EXPECT_EQ(server.requests().size(), 2);
}

TEST_F(ProgramUpdaterTest, CheckAskedForDuringAScheduledOneShowsItsAnswer)
{
    server.serve("/appcast.xml", {200, feed({"1.2.0"}), {}, true});
    ProgramUpdater updater(updaterServices(server.url("/appcast.xml").toString()));
    QSignalSpy finished(&updater, &ProgramUpdater::checkFinished);
    updater.start();
    sandbox.clock.advance(0ms);
    // Asked while the scheduled check is under way. The call joins that check rather than starting
    // another, hence one request and one signal, and turns its silent result into a shown one.
    updater.checkForUpdates();
    ASSERT_TRUE(waitUntil([&] { return finished.size() == 1; }, 5000));
    EXPECT_EQ(server.requests().size(), 1);
    ASSERT_EQ(alerts.requests().size(), 1);
    EXPECT_EQ(alerts.requests()[0].message, "You're up to date!");
}

// A check the user waits on: the feed is held until the test lets it through.
class CheckProgressTest : public ProgramUpdaterTest {
protected:
    // Runs as a member initialiser, after the base fixture is complete and before the test body,
    // so the feed is already held when a test starts its check.
    std::unique_ptr<ProgramUpdater> makeUpdater()
    {
        server.serve("/appcast.xml", {200, feed({"1.2.0"}), {}, false});
        UpdaterServices services = updaterServices(server.url("/appcast.xml").toString());
        // Only the clock moved by hand ends the held check.
        services.timeout = 60s;
        return std::make_unique<ProgramUpdater>(services);
    }

    // Both requests of the menu's check are at the server.
    void checkFromMenu()
    {
        updater->checkForUpdatesFromMenu();
        ASSERT_TRUE(waitUntil([&] { return server.requests().size() == 2; }, 5000));
    }

    void answer()
    {
        // The new response must be set first: answerHeld() answers with what the path serves at
        // that moment, which would otherwise still be the held one. With nothing held yet, this
        // just lets later requests be answered at once.
        server.serve("/appcast.xml", {200, feed({"1.2.0"}), {}, true});
        server.answerHeld();
    }

    // Finds the window by object name among the visible ones, because a closed window may still
    // exist as an object. Returns null when none is showing.
    static QWidget* progressWindow()
    {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->objectName() == u"updateCheckProgress" && window->isVisible())
                return window;
        }
        return nullptr;
    }

    // Must stay above the spy, which is initialised from it.
    std::unique_ptr<ProgramUpdater> updater = makeUpdater();
    QSignalSpy finished{updater.get(), &ProgramUpdater::checkFinished};
};

TEST_F(CheckProgressTest, ACheckStillUnderWayAfterASecondSaysSoUntilItEnds)
{
    checkFromMenu();
    // 999 ms show nothing; one more makes the full second at which the window appears.
    sandbox.clock.advance(999ms);
    EXPECT_EQ(progressWindow(), nullptr);
    sandbox.clock.advance(1ms);
    QWidget* window = progressWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->parentWidget(), nullptr);
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    answer();
    ASSERT_TRUE(waitUntil([&] { return !finished.isEmpty(); }, 5000));
    EXPECT_EQ(progressWindow(), nullptr);
    ASSERT_EQ(alerts.requests().size(), 1);
    EXPECT_EQ(alerts.requests()[0].message, "You're up to date!");
}

TEST_F(CheckProgressTest, CancelEndsTheCheckAndNothingFollows)
{
    checkFromMenu();
    sandbox.clock.advance(1s);
    QWidget* window = progressWindow();
    ASSERT_NE(window, nullptr);
    // Takes a button without asking for a name; the text compared below confirms that it is the
    // right one.
    auto* cancel = window->findChild<QPushButton*>();
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), "Cancel");
    QTest::mouseClick(cancel, Qt::LeftButton);
    // The request is ended here, long before the server would answer.
    ASSERT_TRUE(waitUntil([&] { return !finished.isEmpty(); }, 5000));
    EXPECT_EQ(progressWindow(), nullptr);

    // Answers come late, to requests the updater has given up, and then a minute passes. Neither
    // may bring up an alert or a second finished signal.
    answer();
    sandbox.clock.advance(60s);
    QTest::qWait(50);
    EXPECT_TRUE(alerts.requests().isEmpty());
    EXPECT_EQ(finished.size(), 1);
}

TEST_F(CheckProgressTest, ACheckEndedWithinTheSecondShowsNoProgress)
{
    // Called before the check, so the feed is not held and the check ends while the sandbox clock
    // stands still.
    answer();
    updater->checkForUpdatesFromMenu();
    ASSERT_TRUE(waitUntil([&] { return !finished.isEmpty(); }, 5000));
    // Goes past the second at which the window would have appeared, so a timer left running by the
    // finished check would show here.
    sandbox.clock.advance(2s);
    EXPECT_EQ(progressWindow(), nullptr);
    EXPECT_EQ(alerts.requests().size(), 1);
}
