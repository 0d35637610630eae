/*
 * Checks when the report sender uploads, waits, drops or keeps what lies in the outbox, against a
 * scripted local server and a manual clock. resume() starts uploading from the oldest report; an
 * accepted report leaves the outbox and the next one follows. A refusal, an error or a timeout
 * keeps the report and sets a wait, readable through nextAttemptIn(), which passes only when a
 * test advances the clock. Tests therefore wait for that delay to appear before they move time.
 * The last two tests check how an endpoint setting and a Retry-After header are read.
 */
#include "ReportTestServer.h"
#include "WaitUntil.h"
#include "platform/clock/ManualClock.h"
#include "platform/network/NetworkModule.h"
#include "platform/reporting/ReportLimits.h"
#include "platform/reporting/ReportOutbox.h"
#include "platform/reporting/ReportSender.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

class ReportSenderTest : public ::testing::Test {
protected:
    // Built here and not as a member initializer, so that a test can replace it with a sender on
    // another network module.
    void SetUp() override
    {
        sender = std::make_unique<ReportSender>(outbox, QUrl(server.url()), clock, NetworkModule::program());
    }

    void addReport(const QString& message)
    {
        outbox.add(QJsonDocument(QJsonObject{{QStringLiteral("message"), message}}).toJson());
    }

    // The exact comparison works because the manual clock stands still while events are processed:
    // the delay cannot shrink between being set and being read.
    bool waitingFor(std::chrono::nanoseconds delay)
    {
        return waitUntil([&] { return sender->nextAttemptIn() == delay; });
    }

    QTemporaryDir dir;
    ReportOutbox outbox{dir.path()};
    ManualClock clock;
    ReportTestServer server;
    // Declared last so that it is destroyed first, before the outbox, clock and server it was
    // given.
    std::unique_ptr<ReportSender> sender;
};

} // namespace

TEST_F(ReportSenderTest, ARateLimitedAnswerHoldsTheNextSendForTheAskedWait)
{
    // Scripted answers are used up one per request; after them the server accepts what it gets.
    server.script({429, {{"Retry-After", "120"}}});
    addReport(QStringLiteral("first"));
    addReport(QStringLiteral("second"));
    sender->resume();
    ASSERT_TRUE(waitingFor(120s));
    EXPECT_EQ(outbox.reports().size(), 2);

    // One second short of the wait. A newly added report must not cut it short, so the count stays
    // at one attempt.
    clock.advance(119s);
    sender->reportAdded();
    QCoreApplication::processEvents();
    EXPECT_EQ(sender->attemptsStarted(), 1);

    clock.advance(1s);
    // Three requests: the refused first report, the same one again, then the second.
    ASSERT_TRUE(waitUntil([&] { return outbox.reports().isEmpty() && server.requests().size() == 3; }));
    EXPECT_EQ(server.requests()[1].json().value("message").toString(), "first");
    EXPECT_EQ(server.requests()[2].json().value("message").toString(), "second");
}

TEST_F(ReportSenderTest, AFileInTheOutboxBeyondItsLimitIsDroppedUnread)
{
    addReport(QStringLiteral("kept"));
    QTemporaryDir elsewhere;
    QFile huge(elsewhere.filePath(QStringLiteral("huge")));
    // Sparse: the size is there without the disk space.
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly) && huge.resize(ReportLimits::maximumOutboxBytes + 1));
    huge.close();
    // The zeros sort ahead of the report added above, so the sender meets this entry first and has
    // to get past it to send "kept".
    const QString oldest = QDir(dir.path()).filePath(QStringLiteral("000000000000.json"));
    ASSERT_TRUE(QFile::link(huge.fileName(), oldest));

    sender->resume();
    ASSERT_TRUE(waitUntil([&] { return outbox.reports().isEmpty(); }));
    // The oversized entry was removed without a request of its own.
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests()[0].json().value("message").toString(), "kept");
    EXPECT_FALSE(QFileInfo(oldest).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(huge.fileName())) << "only the outbox's own entry goes";
}

TEST_F(ReportSenderTest, AServerErrorKeepsTheReportAndBacksOffLongerEachTime)
{
    server.script({500, {}});
    server.script({503, {}});
    addReport(QStringLiteral("kept"));
    sender->resume();
    // The wait after the first failure; the second failure in a row doubles it.
    ASSERT_TRUE(waitingFor(ReportSender::firstBackoff));
    EXPECT_EQ(outbox.reports().size(), 1);

    clock.advance(ReportSender::firstBackoff);
    ASSERT_TRUE(waitingFor(2 * ReportSender::firstBackoff));
    EXPECT_EQ(outbox.reports().size(), 1);

    clock.advance(2 * ReportSender::firstBackoff);
    ASSERT_TRUE(waitUntil([&] { return outbox.reports().isEmpty(); }));
    // The 500, the 503 and the accepted third try, each carrying the same report.
    ASSERT_EQ(server.requests().size(), 3);
    for (const auto& request : server.requests())
        EXPECT_EQ(request.json().value("message").toString(), "kept");
}

TEST_F(ReportSenderTest, AServerThatNeverAnswersTimesOutAndTheReportStays)
{
    ReportTestServer::Answer silent;
    silent.silent = true;
    server.script(silent);
    addReport(QStringLiteral("slow"));
    sender->resume();
    // The request must be under way before time moves, or the clock would pass the timeout with
    // nothing to time out.
    ASSERT_TRUE(waitUntil([&] { return server.requests().size() == 1; }));

    clock.advance(ReportSender::requestTimeout);
    // A timeout counts as a failed attempt and starts the same backoff as a server error.
    ASSERT_TRUE(waitingFor(ReportSender::firstBackoff));
    EXPECT_EQ(outbox.reports().size(), 1);

    clock.advance(ReportSender::firstBackoff);
    EXPECT_TRUE(waitUntil([&] { return outbox.reports().isEmpty(); }));
}

TEST_F(ReportSenderTest, ARedirectIsNotFollowedAndTheReportStays)
{
    server.script({302, {{"Location", server.url().toUtf8() + "/elsewhere"}}});
    addReport(QStringLiteral("stays"));
    sender->resume();
    ASSERT_TRUE(waitingFor(ReportSender::firstBackoff));
    // A followed redirect would have shown up here as a second request.
    EXPECT_EQ(server.requests().size(), 1);
    EXPECT_EQ(outbox.reports().size(), 1);
}

TEST_F(ReportSenderTest, WithoutTheNetworkModuleAnUploadFailsAsWithoutANetwork)
{
    // With no folder to load from, this module's clients fail each request themselves, and the
    // sender backs off as after any failure.
    NetworkModule missing{QStringList()};
    sender = std::make_unique<ReportSender>(outbox, QUrl(server.url()), clock, missing);
    addReport(QStringLiteral("kept"));
    sender->resume();
    EXPECT_TRUE(waitingFor(ReportSender::firstBackoff));
    EXPECT_EQ(outbox.reports().size(), 1);
    EXPECT_TRUE(server.requests().isEmpty());
    // The module is local to this test while the sender belongs to the fixture, so the sender must
    // be destroyed before the module is.
    sender.reset();
}

TEST_F(ReportSenderTest, APausedSenderStartsNoUploadAndOwesItsWaitAfterwards)
{
    addReport(QStringLiteral("before"));
    // The sender has not been resumed yet, so neither a new report nor a day of waiting may start
    // an upload.
    sender->reportAdded();
    clock.advance(24h);
    QCoreApplication::processEvents();
    EXPECT_EQ(sender->attemptsStarted(), 0);

    server.script({429, {{"Retry-After", "600"}}});
    sender->resume();
    ASSERT_TRUE(waitingFor(600s));
    sender->pause();
    // The wait runs out during the pause without starting anything. Paused time still counts, so
    // the resume below sends without another move of the clock.
    clock.advance(600s);
    addReport(QStringLiteral("while paused"));
    sender->reportAdded();
    QCoreApplication::processEvents();
    EXPECT_EQ(sender->attemptsStarted(), 1);
    EXPECT_EQ(outbox.reports().size(), 2);

    sender->resume();
    // The refused request plus one for each of the two reports.
    EXPECT_TRUE(waitUntil([&] { return outbox.reports().isEmpty() && server.requests().size() == 3; }));
}

TEST(ReportSenderEndpointTest, OnlyHttpsOrLoopbackHttpAddressesAreUsed)
{
    // HTTPS is accepted for any host, plain HTTP for loopback alone. Loopback covers the whole 127
    // block, also when written short, in hexadecimal or mapped into IPv6, so the host has to be
    // compared as a number and not as text. Spaces around the setting are ignored.
    const struct {
        const char* setting;
        bool usable;
    } cases[] = {
        {"https://reports.example.org/api/12/store", true},
        {"https://0123456789abcdef0123456789abcdef@reports.example.org/12", true},
        {"  https://reports.example.org/x  ", true},
        {"http://127.0.0.1:8080/api", true},
        {"http://localhost:9000/", true},
        {"http://[::1]:9000/", true},
        {"http://127.1.2.3/", true},
        {"http://0x7f.1/", true},
        {"http://[::ffff:127.0.0.1]/", true},
        {"http://128.0.0.1/", false},
        {"http://0.0.0.0/", false},
        {"http://[::2]/", false},
        {"http://[::ffff:10.0.0.1]/", false},
        {"http://reports.example.org/api", false},
        {"http://10.0.0.5/api", false},
        {"ftp://reports.example.org/", false},
        {"file:///etc/passwd", false},
        {"https://", false},
        {"reports.example.org", false},
        {"not a url at all", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        // An unusable setting gives no URL at all, so a caller must check before using it.
        EXPECT_EQ(ReportSender::endpointURL(QString::fromLatin1(c.setting)).has_value(), c.usable);
    }
}

TEST(ReportSenderRetryAfterTest, TheWaitIsReadFromSecondsOrADateAndKeptWithinADay)
{
    // Dates are measured from this moment: 07:29:30 is 150s away, 07:00 has passed and gives 0s,
    // and two days ahead, 172800s, is cut to 86400s. Text that is neither a number nor a date,
    // such as "soon", gives the default wait.
    const QDateTime now(QDate(2026, 1, 15), QTime(7, 27), Qt::UTC);
    const struct {
        const char* header;
        std::chrono::seconds wait;
    } cases[] = {
        {"120", 120s},
        {" 7 ", 7s},
        {"0", 0s},
        {"-5", 0s},
        {"999999", 86400s},
        {"Thu, 15 Jan 2026 07:29:00 GMT", 120s},
        {"Thu, 15 Jan 2026 07:29:30 +0000", 150s},
        {"Thu, 15 Jan 2026 07:00:00 GMT", 0s},
        {"Sat, 17 Jan 2026 07:27:00 GMT", 86400s},
        {"", ReportSender::defaultRetryAfter},
        {"soon", ReportSender::defaultRetryAfter},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header);
        EXPECT_EQ(ReportSender::retryAfterDelay(c.header, now), c.wait);
    }
}
