/*
 * Runs a reporting client on a temporary outbox folder, with a hand-moved clock or a local server
 * where timing or sending matters, and checks what it stores and sends. Between start() and
 * close(), captures become JSON files in the folder, joined with the scope, the breadcrumbs and
 * the session id of that moment. With a server's address in the options a sender uploads them; the
 * other tests read the files straight from the folder. The session becomes a report of its own
 * when close() ends it. Captures and session starts before start() leave no report.
 */
#include "ReportTestServer.h"
#include "TempHome.h"
#include "WaitUntil.h"
#include "Watchdog.h"
#include "platform/clock/ManualClock.h"
#include "platform/reporting/OutboxReportingClient.h"
#include "platform/reporting/ReportLimits.h"
#include "platform/reporting/ReportSender.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace std::chrono_literals;

namespace {

// Reads the reports in order of file name. Files with another ending, such as session.state, are
// left out, so a running session does not count as a report.
QList<QJsonObject> outboxReports(const QString& folder)
{
    QList<QJsonObject> reports;
    for (const QFileInfo& info : QDir(folder).entryInfoList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
        QFile file(info.absoluteFilePath());
        file.open(QIODevice::ReadOnly);
        reports << QJsonDocument::fromJson(file.readAll()).object();
    }
    return reports;
}

// Tests that give no endpoint look for their reports in the folder, where no upload takes them
// away.
ReportingOptions options(const QString& endpoint = {})
{
    ReportingOptions o;
    o.endpoint = endpoint;
    o.environment = QStringLiteral("production");
    o.releaseName = QStringLiteral("1.0.0 (1)");
    // Small enough for a test to overflow with a few breadcrumbs.
    o.maximumBreadcrumbs = 3;
    o.automaticSessionTracking = true;
    // With a manual clock the running session is written at 30s, 60s and so on, which the tests
    // with 65s rely on.
    o.sessionTrackingIntervalMs = 30000;
    return o;
}

Breadcrumb crumb(const QString& message, const std::optional<QVariantMap>& data = std::nullopt)
{
    return {ReportLevel::info, QStringLiteral("usage"), message, data, {}};
}

} // namespace

TEST(OutboxReportingClientTest, ACapturedErrorArrivesWithTheScopeTheNewestBreadcrumbsAndNothingElse)
{
    QTemporaryDir dir;
    ManualClock clock;
    ReportTestServer server;
    OutboxReportingClient client(dir.path(), clock);
    // Captured before start(), so it is dropped and not kept for later: the server must see
    // exactly one request.
    client.captureError({QStringLiteral("early"), 1, QStringLiteral("before start")});
    client.start(options(server.url()));
    client.configureScope([](ReportingScope& scope) {
        scope.setUserID(QStringLiteral("USER"));
        scope.setContext(QStringLiteral("error_context"), {{QStringLiteral("action"), QStringLiteral("save_panels")}});
    });
    // Five breadcrumbs, 0 to 4, against a limit of three: 0 and 1 fall out, and the report carries
    // 2, 3 and 4 with the oldest first.
    for (int i = 0; i < 5; ++i)
        client.addBreadcrumb(crumb(QString::number(i)));
    client.captureError({QStringLiteral("PanelsStore"), 4, QStringLiteral("disk full")});

    // The request reaches the server before the client has its answer, so the test also waits for
    // the file to leave the outbox.
    ASSERT_TRUE(waitUntil([&] { return server.requests().size() == 1 && outboxReports(dir.path()).isEmpty(); }));
    const ReportTestServer::Request& request = server.requests().first();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/api/reports");
    EXPECT_EQ(request.headers.value("content-type"), "application/json");
    const QJsonObject report = request.json();
    // Nothing about the machine or the person beyond the anonymous id may ride along.
    EXPECT_EQ(report.keys(), QStringList({"breadcrumbs", "contexts", "environment", "error", "event_id", "kind", "level",
                                          "platform", "release", "session_id", "timestamp", "user"}));
    EXPECT_EQ(report.value("user").toObject(), QJsonObject({{"id", "USER"}}));
    EXPECT_EQ(report.value("event_id").toString().size(), 32);
    // The time comes from the manual clock, which has not been moved, so it can be compared
    // exactly.
    EXPECT_EQ(report.value("timestamp").toString(), "2026-01-15T09:30:00.000Z");
    EXPECT_EQ(report.value("kind").toString(), "error");
    EXPECT_EQ(report.value("level").toString(), "error");
    EXPECT_EQ(report.value("release").toString(), "1.0.0 (1)");
    EXPECT_EQ(report.value("environment").toString(), "production");
    EXPECT_EQ(report.value("contexts")["error_context"]["action"].toString(), "save_panels");
    EXPECT_EQ(report.value("error").toObject(),
              QJsonObject({{"domain", "PanelsStore"}, {"code", 4}, {"description", "disk full"}}));
    const QJsonArray crumbs = report.value("breadcrumbs").toArray();
    ASSERT_EQ(crumbs.size(), 3);
    EXPECT_EQ(crumbs.first()["message"].toString(), "2");
    EXPECT_EQ(crumbs.last()["message"].toString(), "4");
    EXPECT_EQ(report.value("session_id").toString().size(), 32);
}

TEST(OutboxReportingClientTest, ASwitchedOffClientSendsNothingUntilANewSession)
{
    QTemporaryDir dir;
    ManualClock clock;
    ReportTestServer server;
    OutboxReportingClient client(dir.path(), clock);
    client.start(options(server.url()));
    // Lets the attempt made at the start happen first; otherwise it could fall after the count
    // below and look like a send from a closed client.
    ASSERT_TRUE(waitUntil([&] { return client.sender()->attemptsStarted() == 1; }));
    client.close();
    const int attempts = client.sender()->attemptsStarted();
    client.captureMessage(ReportLevel::warning, QStringLiteral("while closed"));
    client.addBreadcrumb(crumb(QStringLiteral("while closed")));
    // A full day lets any retry or timer still scheduled come due, without real waiting.
    clock.advance(24h);
    QCoreApplication::processEvents();
    EXPECT_EQ(client.sender()->attemptsStarted(), attempts);
    const auto held = outboxReports(dir.path());
    // The one report is the session that close() ended. It is stored but not sent, and the message
    // captured while closed was not stored at all.
    ASSERT_EQ(held.size(), 1);
    EXPECT_EQ(held.first()["session"]["status"].toString(), "exited");

    // Starts the client again with the options of the earlier start(); the held session report
    // then goes out ahead of the new message.
    client.startSession();
    client.captureMessage(ReportLevel::warning, QStringLiteral("after"));
    ASSERT_TRUE(waitUntil([&] { return server.requests().size() == 2 && outboxReports(dir.path()).isEmpty(); }));
    const QJsonObject session = server.requests()[0].json();
    const QJsonObject after = server.requests()[1].json();
    EXPECT_EQ(session.value("kind").toString(), "session");
    EXPECT_EQ(after.value("message").toString(), "after");
    EXPECT_EQ(after.value("level").toString(), "warning");
    // The breadcrumb added while closed was dropped, not saved up for the next session.
    EXPECT_TRUE(after.value("breadcrumbs").toArray().isEmpty());
    EXPECT_NE(after.value("session_id"), session.value("session_id"));
}

TEST(OutboxReportingClientTest, ANeverStartedClientIgnoresSessionStarts)
{
    QTemporaryDir dir;
    OutboxReportingClient client(dir.path());
    // Without an earlier start() there are no options to run with, so this must neither start the
    // client nor create a file.
    client.startSession();
    client.captureMessage(ReportLevel::warning, QStringLiteral("x"));
    EXPECT_FALSE(client.isRunning());
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST(OutboxReportingClientTest, ASessionKeepsItsRunningTimeOnDiskAndReportsItWhenItEnds)
{
    QTemporaryDir dir;
    ManualClock clock;
    OutboxReportingClient client(dir.path(), clock);
    client.start(options());
    // Set after the session began, yet expected in its report: the user is taken from the scope
    // later than at the start.
    client.configureScope([](ReportingScope& scope) { scope.setUserID(QStringLiteral("USER")); });
    // With a 30s interval the session is written at 30s and 60s, so the file holds 60s although
    // 65s have passed.
    clock.advance(65s);
    QFile state(QDir(dir.path()).filePath(QStringLiteral("session.state")));
    ASSERT_TRUE(state.open(QIODevice::ReadOnly));
    const QJsonObject kept = QJsonDocument::fromJson(state.readAll()).object();
    // While the session runs, its file already describes an abnormal end, so a process that dies
    // without close() leaves the right status behind. close() replaces it with "exited" and the
    // full 65s.
    EXPECT_EQ(kept["session"]["status"].toString(), "abnormal");
    EXPECT_EQ(kept["session"]["duration"].toDouble(), 60.0);

    client.close();
    // A leftover file would describe a session that has already been reported.
    EXPECT_FALSE(state.exists());
    const auto reports = outboxReports(dir.path());
    ASSERT_EQ(reports.size(), 1);
    const QJsonObject session = reports.first().value("session").toObject();
    EXPECT_EQ(session, QJsonObject({{"id", reports.first().value("session_id")},
                                    {"started", "2026-01-15T09:30:00.000Z"},
                                    {"duration", 65.0},
                                    {"status", "exited"}}));
    EXPECT_EQ(reports.first()["user"]["id"].toString(), "USER");
    EXPECT_EQ(reports.first().value("level").toString(), "info");
}

// Opening a FIFO waits for the other end: one left where the client keeps its crash record or
// its session must not hold up the start, nor any later keeping of the session.
TEST(OutboxReportingClientTest, FifosWhereTheClientKeepsItsStateNeverHoldItUp)
{
    QTemporaryDir dir;
    ManualClock clock;
    const QDir folder(dir.path());
    // Covers the crash record, the kept session and the new file written beside it, each of which
    // the client opens under a fixed name.
    for (const char* name : {"crash.pending", "session.state", "session.state.new"})
        ASSERT_EQ(::mkfifo(QFile::encodeName(folder.filePath(name)).constData(), 0600), 0) << name;
    OutboxReportingClient client(dir.path(), clock);
    {
        // The guard spans the start, the regular writes and the close, as each of them touches
        // these names.
        Watchdog guard("starting the reporting client");
        client.start(options());
        client.configureScope([](ReportingScope& scope) { scope.setUserID(QStringLiteral("USER")); });
        // Long enough for two regular writes of the session, at 30s and 60s.
        clock.advance(65s);
        client.close();
    }
    // The FIFO has to be replaced by a regular file, not just skipped.
    EXPECT_TRUE(QFileInfo(folder.filePath("crash.pending")).isFile()) << "the crash handler keeps a file of its own";
    EXPECT_FALSE(QFileInfo::exists(folder.filePath("session.state")));
    const auto reports = outboxReports(dir.path());
    // A second report would mean that the FIFO had been taken for the kept session of an earlier
    // run.
    ASSERT_EQ(reports.size(), 1) << "only the session just ended";
    EXPECT_EQ(reports.first()["session"]["status"].toString(), "exited");
}

TEST(OutboxReportingClientTest, LongValuesAreCutInMessagesBreadcrumbsAndContexts)
{
    QTemporaryDir dir;
    OutboxReportingClient client(dir.path());
    client.start(options());
    // Has to be longer than maximumValueLength, or nothing would be cut.
    const QString longText(5000, QLatin1Char('x'));
    client.configureScope([&](ReportingScope& scope) {
        scope.setContext(QStringLiteral("error_context"), {{QStringLiteral("panel_title"), longText}});
    });
    // The long text sits in a list inside the data, so cutting has to go down into nested values
    // and leave the number 7 as it is.
    client.addBreadcrumb(crumb(longText, QVariantMap{{QStringLiteral("nested"), QVariantList{longText, 7}}}));
    client.captureMessage(ReportLevel::warning, longText);

    const auto reports = outboxReports(dir.path());
    ASSERT_EQ(reports.size(), 1);
    const QJsonObject report = reports.first();
    // The ellipsis counts towards the limit: one character less of the text plus U+2026 makes
    // exactly maximumValueLength.
    const QString cut = QString(ReportLimits::maximumValueLength - 1, QLatin1Char('x')) + QChar(0x2026);
    EXPECT_EQ(report.value("message").toString(), cut);
    EXPECT_EQ(report["contexts"]["error_context"]["panel_title"].toString(), cut);
    const QJsonObject breadcrumb = report.value("breadcrumbs").toArray().first().toObject();
    EXPECT_EQ(breadcrumb.value("message").toString(), cut);
    EXPECT_EQ(breadcrumb["data"]["nested"].toArray(), QJsonArray({cut, 7}));
}

TEST(OutboxReportingClientTest, NoReportNamesTheHomeFolderAndSoTheLoginName)
{
    TempHome home;
    QTemporaryDir dir;
    OutboxReportingClient client(dir.path());
    client.start(options());
    // A path below the temporary home, placed in turn in a context, a breadcrumb's text and data,
    // an error and a message, as each is a separate way into a report.
    const QString panels = home.filePath(QStringLiteral(".local/share/Vantrel/panels.json"));
    client.configureScope([&](ReportingScope& scope) {
        scope.setContext(QStringLiteral("error_context"),
                         {{QStringLiteral("action"), QStringLiteral("decode_panels")}, {QStringLiteral("file"), panels}});
    });
    client.addBreadcrumb(crumb(QStringLiteral("Opened ") + panels, QVariantMap{{QStringLiteral("paths"), QVariantList{panels}}}));
    client.captureError({QStringLiteral("PanelsStore"), 2, QStringLiteral("Cannot read ") + panels});
    client.captureMessage(ReportLevel::warning, QStringLiteral("Lost ") + panels);

    const auto reports = outboxReports(dir.path());
    ASSERT_EQ(reports.size(), 2);
    // Searches the whole serialized report, so the home folder would also be found in a field that
    // is not checked by name below.
    for (const QJsonObject& report : reports)
        EXPECT_FALSE(QJsonDocument(report).toJson().contains(home.path().toUtf8())) << QJsonDocument(report).toJson().toStdString();
    // Just the home part is replaced; the rest of the path stays readable for whoever looks into
    // the report.
    const QString hidden = QStringLiteral("~/.local/share/Vantrel/panels.json");
    // Tells the two reports apart by their content, so the test does not depend on the order they
    // are stored in.
    const QJsonObject error = reports[0].value("error").isObject() ? reports[0] : reports[1];
    const QJsonObject message = reports[0].value("error").isObject() ? reports[1] : reports[0];
    EXPECT_EQ(error["contexts"]["error_context"]["file"].toString(), hidden);
    EXPECT_EQ(error["error"]["description"].toString(), "Cannot read " + hidden);
    EXPECT_EQ(message.value("message").toString(), "Lost " + hidden);
    const QJsonObject breadcrumb = message.value("breadcrumbs").toArray().first().toObject();
    EXPECT_EQ(breadcrumb.value("message").toString(), "Opened " + hidden);
    EXPECT_EQ(breadcrumb["data"]["paths"].toArray(), QJsonArray({hidden}));
}

TEST(OutboxReportingClientTest, AnOutboxThatCannotBeMadeIsSwallowed)
{
    QTemporaryDir dir;
    // A regular file stands where the outbox path needs a folder, so creating "file/outbox" fails
    // whatever the user's rights.
    QFile blocker(QDir(dir.path()).filePath(QStringLiteral("file")));
    blocker.open(QIODevice::WriteOnly);
    blocker.close();
    OutboxReportingClient client(QDir(dir.path()).filePath(QStringLiteral("file/outbox")));
    client.start(options());
    client.captureError({QStringLiteral("d"), 1, QStringLiteral("x")});
    // Getting here is the whole check: neither the start nor the capture may throw or crash when
    // nothing can be stored.
    SUCCEED();
}
